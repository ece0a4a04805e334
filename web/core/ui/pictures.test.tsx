import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settings } from '../settings/settings';
import { Avatar } from './Avatar';
import { countryLabel, CountryFlag, flagEmoji } from './CountryFlag';
import { DEFAULT_PICTURES, imageUrl } from './imageSource';
import { badgeLetter, personInitials, seededHue, teamInitials } from './initials';
import { LogoBadge } from './LogoBadge';
import { TeamLogo } from './TeamLogo';

const img = (container: HTMLElement) => container.querySelector('img');

describe('image rule', () => {
  it.each([
    ['a stored path', 'avatars/ana.png', `${settings.assetsUrl}avatars/ana.png`],
    ['a path with a leading slash', '/logos/x.png', `${settings.assetsUrl}logos/x.png`],
    ['an absolute address', 'https://cdn.test/x.png', 'https://cdn.test/x.png'],
    ['a picked file', 'blob:http://page/1234', 'blob:http://page/1234'],
    ['nothing', '', null],
    ['blanks', '   ', null],
    ['a default picture under a full address', 'https://cdn.test/assets/defaults/default-team.png', null],
  ])('%s', (_case, path, url) => {
    expect(imageUrl(path)).toBe(url);
  });

  it.each(DEFAULT_PICTURES)('%s counts as no picture', (picture) => {
    expect(imageUrl(picture)).toBeNull();
  });
});

describe('initials', () => {
  it.each([
    ['Ana', 'Berti', 'AB'],
    ['ana', 'berti', 'AB'],
    ['Ana', '', 'A'],
    [null, 'Berti', 'B'],
    ['', '  ', '?'],
    [undefined, undefined, '?'],
  ])('of a person %s %s are %s', (first, last, initials) => {
    expect(personInitials(first, last)).toBe(initials);
  });

  it.each([
    ['Volley Aurora Milano Femminile', 'VAM'],
    ['Aurora', 'A'],
    ['  pallavolo   città  ', 'PC'],
    ['', '?'],
    [null, '?'],
  ])('of a team %j are %s', (name, initials) => {
    expect(teamInitials(name)).toBe(initials);
  });

  it.each([
    ['serie A1', 'S'],
    ['', '?'],
    [undefined, '?'],
  ])('a badge for %j shows %s', (name, letter) => {
    expect(badgeLetter(name)).toBe(letter);
  });
});

describe('seeded hue', () => {
  // hash = (hash × 31 + code unit) kept to 16 bits, hue = hash mod 360
  it.each([
    ['', 0],
    ['A', 65],
    ['ab', 225],
    ['team', 69],
    ['Volley Aurora Milano', 7],
    ['Pallavolo Città di Ferrara', 256],
    ['⚽🏐', 57],
  ])('of %j is %i', (seed, hue) => {
    expect(seededHue(seed)).toBe(hue);
  });
});

describe('Avatar', () => {
  it('shows the picture from the asset store', () => {
    const { container } = render(<Avatar src="avatars/ana.png" firstName="Ana" lastName="Berti" />);
    expect(img(container)?.getAttribute('src')).toBe(`${settings.assetsUrl}avatars/ana.png`);
  });

  it.each([['default_avatar.png'], ['defaults/default-female.png'], [''], [null]])('shows initials instead of %j', (src) => {
    const { container } = render(<Avatar src={src} firstName="Ana" lastName="Berti" />);
    expect(img(container)).toBeNull();
    expect(screen.getByText('AB')).toBeTruthy();
  });

  it('falls back to the initials when the picture fails to load', () => {
    const { container } = render(<Avatar src="avatars/gone.png" firstName="Ana" lastName="Berti" />);
    fireEvent.error(img(container)!);
    expect(img(container)).toBeNull();
    expect(screen.getByText('AB')).toBeTruthy();
  });
});

describe('TeamLogo', () => {
  it('shows three initials for a four-word name without a logo', () => {
    render(<TeamLogo name="Volley Aurora Milano Femminile" />);
    expect(screen.getByRole('img', { name: 'Volley Aurora Milano Femminile' }).textContent).toBe('VAM');
  });

  it('colours the initials from the seed, else the name, else "team"', () => {
    const { rerender } = render(<TeamLogo name="Aurora" seed="ab" />);
    const style = () => screen.getByRole('img').getAttribute('style') ?? '';
    expect(style()).toContain('hsl(225 55% var(--logo-fill-lightness))');
    expect(style()).toContain('hsl(225 80% var(--logo-text-lightness))');
    rerender(<TeamLogo name="A" />);
    expect(style()).toContain('hsl(65 55%');
    rerender(<TeamLogo />);
    expect(style()).toContain('hsl(69 55%');
    expect(screen.getByRole('img').textContent).toBe('?');
  });

  it.each([
    ['a default logo', 'defaults/default-team-logo.png'],
    ['no logo', null],
  ])('with %s and a country shows its flag', (_case, src) => {
    render(<TeamLogo src={src} name="Aurora" countryCode="it" />);
    expect(screen.getByRole('img', { name: 'Aurora' }).textContent).toBe('🇮🇹');
  });

  it('falls back from a logo that fails to load to the flag', () => {
    const { container } = render(<TeamLogo src="logos/aurora.png" name="Aurora" countryCode="IT" />);
    fireEvent.error(img(container)!);
    expect(screen.getByRole('img', { name: 'Aurora' }).textContent).toBe('🇮🇹');
  });

  it('shows nothing when initials are hidden and there is neither logo nor flag', () => {
    const { container } = render(<TeamLogo name="Aurora" countryCode="ITA" hideInitials />);
    expect(container.innerHTML).toBe('');
  });
});

describe('LogoBadge', () => {
  it.each([
    ['an empty path', ''],
    ['a default picture', 'defaults/default-league-logo.png'],
  ])('with %s shows the first letter', (_case, src) => {
    const { container } = render(<LogoBadge src={src} name="serie A1" />);
    expect(img(container)).toBeNull();
    expect(screen.getByRole('img', { name: 'serie A1' }).textContent).toBe('S');
  });

  it('shows "?" without a name and after a failed load', () => {
    const { container } = render(<LogoBadge src="logos/l.png" />);
    fireEvent.error(img(container)!);
    expect(screen.getByRole('img').textContent).toBe('?');
  });
});

describe('CountryFlag', () => {
  it.each([
    ['it', '🇮🇹'],
    ['FR', '🇫🇷'],
    ['ITA', null],
    ['1a', null],
    [null, null],
  ])('flag of %j', (code, flag) => {
    expect(flagEmoji(code)).toBe(flag);
  });

  it.each([
    ['IT', 'Italy'],
    ['XX', 'XX'],
    ['', 'International'],
    [null, 'International'],
  ])('spoken label of %j is %s', (code, label) => {
    expect(countryLabel(code)).toBe(label);
  });

  it('shows a globe for an unknown code', () => {
    const { container } = render(<CountryFlag code="??" />);
    expect(screen.getByRole('img', { name: '??' })).toBeTruthy();
    expect(container.querySelector('svg')).not.toBeNull();
  });
});
