import { zodResolver } from '@hookform/resolvers/zod';
import { useEffect } from 'react';
import { useForm } from 'react-hook-form';
import { Button } from '../../../core/ui/Button';
import { EditFormModal } from '../../../core/ui/EditFormModal';
import { FormItem } from '../../../core/ui/FormItem';
import { usePrivateMatchMutations } from '../../catalogue/api/matchMutations';
import type { DecoratedMatch } from '../../catalogue/types';
import { privateMatchFormValues, privateMatchSchema, type PrivateMatchFormValues } from '../privateMatchForm';
import '../../../core/ui/input.css';
import '../../../core/ui/dialog.css';
import './PrivateMatchDialog.css';

export interface PrivateMatchDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  /** The match to edit; none for a new one. */
  match: DecoratedMatch | null;
  onSaved?(match: DecoratedMatch): void;
}

/** Creates or edits a private match: the user plays at home, the rest is optional. */
export function PrivateMatchDialog({ open, onOpenChange, match, onSaved }: PrivateMatchDialogProps) {
  const { create, update } = usePrivateMatchMutations();
  const editing = match !== null;
  const {
    register,
    handleSubmit,
    reset,
    formState: { errors },
  } = useForm<PrivateMatchFormValues>({
    resolver: zodResolver(privateMatchSchema),
    defaultValues: privateMatchFormValues(match),
  });

  // Every opening starts from the match as it is now, not from an abandoned edit.
  useEffect(() => {
    if (open) reset(privateMatchFormValues(match));
  }, [open, match, reset]);

  const saving = create.isPending || update.isPending;

  const submit = async (values: PrivateMatchFormValues) => {
    try {
      const saved = match ? await update.mutateAsync({ id: match.id, input: values }) : await create.mutateAsync(values);
      onOpenChange(false);
      onSaved?.(saved);
    } catch {
      // The mutation has told the user; the form keeps what was typed.
    }
  };

  return (
    <EditFormModal
      open={open}
      onOpenChange={onOpenChange}
      title={editing ? 'Edit private match' : 'New private match'}
      description="A personal match, visible only to you — add scout files and video without a league or team."
    >
      <form className="private-match-form" noValidate onSubmit={handleSubmit(submit)}>
        <FormItem label="Opponent" error={errors.opponent_name?.message}>
          {({ id, describedBy, invalid }) => (
            <input
              id={id}
              className="ui-input"
              placeholder="e.g. Local Club"
              autoComplete="off"
              aria-describedby={describedBy}
              aria-invalid={invalid || undefined}
              {...register('opponent_name')}
            />
          )}
        </FormItem>
        <FormItem label="Location" error={errors.location?.message}>
          {({ id, describedBy, invalid }) => (
            <input
              id={id}
              className="ui-input"
              autoComplete="off"
              aria-describedby={describedBy}
              aria-invalid={invalid || undefined}
              {...register('location')}
            />
          )}
        </FormItem>
        <FormItem label="Date" error={errors.date?.message}>
          {({ id, describedBy, invalid }) => (
            <input
              id={id}
              type="date"
              className="ui-input"
              aria-describedby={describedBy}
              aria-invalid={invalid || undefined}
              {...register('date')}
            />
          )}
        </FormItem>
        <div className="ui-dialog__footer">
          <Button variant="secondary" disabled={saving} onClick={() => onOpenChange(false)}>
            Cancel
          </Button>
          <Button type="submit" loading={saving}>
            {editing ? 'Save' : 'Create'}
          </Button>
        </div>
      </form>
    </EditFormModal>
  );
}
