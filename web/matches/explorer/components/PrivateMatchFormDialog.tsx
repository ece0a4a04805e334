import { zodResolver } from '@hookform/resolvers/zod';
import { useForm } from 'react-hook-form';
import { Button } from '../../../core/ui/Button';
import { EditFormModal } from '../../../core/ui/EditFormModal';
import { FormItem } from '../../../core/ui/FormItem';
import { usePrivateMatchMutations } from '../../catalogue/api/matchMutations';
import type { DecoratedMatch } from '../../catalogue/types';
import { privateMatchFormValues, privateMatchSchema, type PrivateMatchFormValues } from '../../home/privateMatchForm';
import '../../../core/ui/input.css';
import '../../../core/ui/dialog.css';

interface FieldSpec {
  name: keyof PrivateMatchFormValues;
  label: string;
  type: 'text' | 'date';
  placeholder?: string;
}

const FIELDS: readonly FieldSpec[] = [
  { name: 'opponent_name', label: 'Opponent', type: 'text', placeholder: 'e.g. Local Club' },
  { name: 'location', label: 'Location', type: 'text' },
  { name: 'date', label: 'Date', type: 'date' },
];

export interface PrivateMatchFormDialogProps {
  /** The match to rename; none for a new one. */
  match: DecoratedMatch | null;
  onClose(): void;
  onSaved(match: DecoratedMatch): void;
}

/** The private match form, opened from the tree: mounted for one opening, so it starts from the match as it is. */
export function PrivateMatchFormDialog({ match, onClose, onSaved }: PrivateMatchFormDialogProps) {
  const { create, update } = usePrivateMatchMutations();
  const { register, handleSubmit, formState } = useForm<PrivateMatchFormValues>({
    resolver: zodResolver(privateMatchSchema),
    defaultValues: privateMatchFormValues(match),
  });
  const saving = create.isPending || update.isPending;

  const submit = handleSubmit(async (values) => {
    try {
      const saved = match ? await update.mutateAsync({ id: match.id, input: values }) : await create.mutateAsync(values);
      onClose();
      onSaved(saved);
    } catch {
      // The mutation has told the user; the form keeps what was typed.
    }
  });

  return (
    <EditFormModal
      open
      onOpenChange={(open) => !open && onClose()}
      title={match ? 'Edit private match' : 'New private match'}
      description="A personal match, visible only to you — add scout files and video without a league or team."
    >
      <form noValidate onSubmit={submit}>
        {FIELDS.map((field) => (
          <FormItem key={field.name} label={field.label} error={formState.errors[field.name]?.message}>
            {({ id, describedBy, invalid }) => (
              <input
                id={id}
                type={field.type}
                className="ui-input"
                placeholder={field.placeholder}
                autoComplete="off"
                aria-describedby={describedBy}
                aria-invalid={invalid || undefined}
                {...register(field.name)}
              />
            )}
          </FormItem>
        ))}
        <div className="ui-dialog__footer">
          <Button variant="secondary" disabled={saving} onClick={onClose}>
            Cancel
          </Button>
          <Button type="submit" loading={saving}>
            {match ? 'Save' : 'Create'}
          </Button>
        </div>
      </form>
    </EditFormModal>
  );
}
