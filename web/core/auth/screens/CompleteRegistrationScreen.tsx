import { zodResolver } from '@hookform/resolvers/zod';
import { clsx } from 'clsx';
import { LoaderCircle } from 'lucide-react';
import { useId } from 'react';
import { Controller, useForm } from 'react-hook-form';
import { Navigate, useLocation, useNavigate } from 'react-router';
import { toast } from '../../toast/toast';
import { welcomeText } from '../callbackFlow';
import {
  GENDERS,
  registrationSchema,
  type RegistrationFormInput,
  type RegistrationFormValues,
} from '../registrationForm';
import type { RegistrationHandOver } from '../types';
import { HOME_PATH, LOGIN_PATH } from '../../routing/paths';
import { useAuth } from '../useAuth';
import { useAuthManager } from '../useAuthManager';
import './CompleteRegistrationScreen.css';

export const PROFILE_NOT_LOADED_TOAST = 'Access granted, but profile could not be loaded.';
export const REGISTRATION_FAILED_FALLBACK = 'Could not complete registration';

function handOverFrom(state: unknown): RegistrationHandOver | null {
  if (typeof state !== 'object' || state === null) return null;
  const record = state as Partial<RegistrationHandOver>;
  if (typeof record.email !== 'string' || typeof record.identity_token !== 'string') return null;
  return {
    email: record.email,
    first_name: typeof record.first_name === 'string' ? record.first_name : '',
    last_name: typeof record.last_name === 'string' ? record.last_name : '',
    identity_token: record.identity_token,
    provider: record.provider === 'apple' ? 'apple' : 'google',
  };
}

export function CompleteRegistrationScreen() {
  const location = useLocation();
  const handOver = handOverFrom(location.state);
  // Only the callback screen can hand over an identity; opened any other way
  // there is nobody to register.
  if (!handOver) return <Navigate to={LOGIN_PATH} replace />;
  return <RegistrationForm handOver={handOver} />;
}

function RegistrationForm({ handOver }: { handOver: RegistrationHandOver }) {
  const navigate = useNavigate();
  const manager = useAuthManager();
  const { refreshAuthState } = useAuth();
  const ids = useId();
  const {
    register,
    control,
    handleSubmit,
    formState: { errors, isSubmitting },
  } = useForm<RegistrationFormInput, unknown, RegistrationFormValues>({
    resolver: zodResolver(registrationSchema),
    defaultValues: { first_name: handOver.first_name, last_name: handOver.last_name, gender: '' },
  });

  const submit = async (values: RegistrationFormValues) => {
    try {
      await manager.registerSocial({
        email: handOver.email,
        first_name: values.first_name,
        last_name: values.last_name,
        gender: values.gender || undefined,
        identity_token: handOver.identity_token,
        provider: handOver.provider,
      });
    } catch (failure) {
      // The form keeps what was typed, so a retry is one press away.
      toast.error(failure, REGISTRATION_FAILED_FALLBACK);
      return;
    }
    const user = await refreshAuthState();
    if (user) {
      toast.success(welcomeText(user));
      void navigate(HOME_PATH, { replace: true });
    } else {
      toast.error(null, PROFILE_NOT_LOADED_TOAST);
      void navigate(LOGIN_PATH, { replace: true });
    }
  };

  const firstId = `${ids}-first`;
  const lastId = `${ids}-last`;
  const genderLabelId = `${ids}-gender`;

  return (
    <div className="rs-auth-screen rs-register">
      <h1 className="rs-auth-title">Complete your profile</h1>
      <p className="rs-auth-lede">
        One last step for <strong className="rs-register__email">{handOver.email}</strong>
      </p>

      <form className="rs-form" noValidate onSubmit={handleSubmit(submit)}>
        <div className="rs-form__row">
          <div className="rs-field">
            <label htmlFor={firstId} className="rs-field__label">
              First Name
            </label>
            <input
              id={firstId}
              className="rs-input"
              autoComplete="given-name"
              aria-invalid={errors.first_name ? true : undefined}
              aria-describedby={errors.first_name ? `${firstId}-error` : undefined}
              {...register('first_name')}
            />
            {errors.first_name && (
              <p id={`${firstId}-error`} className="rs-field__error" role="alert">
                {errors.first_name.message}
              </p>
            )}
          </div>
          <div className="rs-field">
            <label htmlFor={lastId} className="rs-field__label">
              Last Name
            </label>
            <input
              id={lastId}
              className="rs-input"
              autoComplete="family-name"
              aria-invalid={errors.last_name ? true : undefined}
              aria-describedby={errors.last_name ? `${lastId}-error` : undefined}
              {...register('last_name')}
            />
            {errors.last_name && (
              <p id={`${lastId}-error`} className="rs-field__error" role="alert">
                {errors.last_name.message}
              </p>
            )}
          </div>
        </div>

        <div className="rs-field">
          <span id={genderLabelId} className="rs-field__label">
            Gender <span className="rs-field__optional">(optional)</span>
          </span>
          <Controller
            control={control}
            name="gender"
            render={({ field }) => (
              <div role="radiogroup" aria-labelledby={genderLabelId} className="rs-segmented">
                {GENDERS.map((option) => {
                  const checked = field.value === option.value;
                  return (
                    <button
                      key={option.value}
                      type="button"
                      role="radio"
                      aria-checked={checked}
                      className={clsx('rs-segmented__option', checked && 'rs-segmented__option--checked')}
                      // Optional: pressing the chosen one again takes the choice back.
                      onClick={() => field.onChange(checked ? '' : option.value)}
                    >
                      {option.label}
                    </button>
                  );
                })}
              </div>
            )}
          />
        </div>

        <button type="submit" className="rs-button rs-button--primary rs-button--block" disabled={isSubmitting}>
          {isSubmitting && <LoaderCircle className="rs-button__spinner" size={18} aria-hidden="true" />}
          Continue
        </button>
      </form>
    </div>
  );
}
