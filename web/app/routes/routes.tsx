import type { RouteObject } from 'react-router';
import { useIsWide } from '../../core/ui/useIsWide';
import { CallbackScreen } from '../../core/auth/screens/CallbackScreen';
import { LoginScreen } from '../../core/auth/screens/LoginScreen';
import { SignInLayout } from '../../core/auth/layout/SignInLayout';
import {
  ADMINISTRATION_PATH,
  APP_PATH,
  AUTH_PATH,
  CALLBACK_PATH,
  COMPETITION_PATH,
  COMPLETE_REGISTRATION_PATH,
  EDIT_PROFILE_PATH,
  editionAnalyticsPath,
  editionHomePath,
  HOME_PATH,
  LOGIN_PATH,
  matchPath,
  matchPlaylistPath,
  MEMBERS_PATH,
  MY_TEAMS_PATH,
  NOT_REGISTERED_PATH,
  NOTIFICATIONS_PATH,
  OLD_MATCHES_PATH,
  oldEditionPath,
  oldMatchPath,
  oldMatchPlaylistPath,
  playerProfilePath,
  PRIVACY_POLICY_PATH,
  PROFILE_PATH,
  PROFILE_PRIVACY_POLICY_PATH,
  SUPPORT_PATH,
  TEAM_ACCESS_PATH,
  TERMS_PATH,
} from '../../core/routing/paths';
import { AppRoot, type AppRootOptions } from '../AppRoot';
import { ParamRedirect, Redirect, RequireAuth, RequireSignedOut, RootRedirect } from './guards';
import { AppLayout } from '../layouts/AppLayout';
import { FullScreenLayout } from '../layouts/FullScreenLayout';
import { PublicPageLayout } from '../layouts/PublicPageLayout';
import { lazyNamed } from './lazyScreen';
import { RouteErrorScreen } from '../errors/RouteErrorScreen';
import { ADMIN_ROUTES, adminTabResolver, memberSearchTab, myTeamsTab } from './workspaceRoutes';
import { WorkspaceTabRoute } from './WorkspaceTabRoute';

// Screens arrive with their routes; the layouts show a spinner meanwhile.
const screens = () => import('../placeholders/screens');
const HomeScreen = lazyNamed(() => import('../../matches/home/components/HomeScreen'), 'HomeScreen');
const Workspace = lazyNamed(() => import('../workspace/Workspace'), 'Workspace');
const MatchAnalysisRoute = lazyNamed(() => import('./MatchAnalysisRoute'), 'MatchAnalysisRoute');
const PlaylistRoute = lazyNamed(() => import('./PlaylistRoute'), 'PlaylistRoute');
const EditionAnalyticsRoute = lazyNamed(() => import('./EditionAnalyticsRoute'), 'EditionAnalyticsRoute');
const PlayerProfilePage = lazyNamed(() => import('../../matches/analytics/panels/PlayerProfilePage'), 'PlayerProfilePage');
const CompetitionScreen = lazyNamed(screens, 'CompetitionScreen');
const NotificationsScreen = lazyNamed(screens, 'NotificationsScreen');
const ProfileScreen = lazyNamed(screens, 'ProfileScreen');
const EditProfileScreen = lazyNamed(screens, 'EditProfileScreen');
const SupportScreen = lazyNamed(screens, 'SupportScreen');
const PrivacyPolicyScreen = lazyNamed(screens, 'PrivacyPolicyScreen');
const TermsScreen = lazyNamed(screens, 'TermsScreen');
const AdminConsolePanel = lazyNamed(screens, 'AdminConsolePanel');
const MyTeamsPanel = lazyNamed(screens, 'MyTeamsPanel');
const MemberSearchPanel = lazyNamed(screens, 'MemberSearchPanel');

// The registration form brings its validation libraries along; most visits never need them.
const CompleteRegistrationScreen = lazyNamed(() => import('../../core/auth/screens/CompleteRegistrationScreen'), 'CompleteRegistrationScreen');
const NotRegisteredScreen = lazyNamed(() => import('../../core/auth/screens/NotRegisteredScreen'), 'NotRegisteredScreen');

/** Home: the desktop workspace on wide windows, the phone-style home on narrow ones. */
function HomeRoute() {
  return useIsWide() ? <Workspace /> : <HomeScreen />;
}

/**
 * The whole address space of the program. Child paths are written in full,
 * from the shapes in core/routing/paths, so links and routes cannot drift apart.
 */
export function createAppRoutes(options: AppRootOptions = {}): RouteObject[] {
  return [
    {
      element: <AppRoot {...options} />,
      errorElement: <RouteErrorScreen />,
      children: [
        { path: '/', element: <RootRedirect /> },
        {
          path: AUTH_PATH,
          element: <SignInLayout />,
          children: [
            {
              path: LOGIN_PATH,
              element: (
                <RequireSignedOut>
                  <LoginScreen />
                </RequireSignedOut>
              ),
            },
            { path: CALLBACK_PATH, element: <CallbackScreen /> },
            { path: COMPLETE_REGISTRATION_PATH, element: <CompleteRegistrationScreen /> },
            { path: NOT_REGISTERED_PATH, element: <NotRegisteredScreen /> },
          ],
        },
        {
          element: <PublicPageLayout />,
          children: [
            { path: PRIVACY_POLICY_PATH, element: <PrivacyPolicyScreen /> },
            { path: TERMS_PATH, element: <TermsScreen /> },
          ],
        },
        {
          path: APP_PATH,
          element: <RequireAuth />,
          children: [
            {
              element: <FullScreenLayout />,
              children: [
                { path: matchPath(':matchId'), element: <MatchAnalysisRoute /> },
                { path: matchPlaylistPath(':matchId'), element: <PlaylistRoute /> },
                { path: editionAnalyticsPath(':editionId'), element: <EditionAnalyticsRoute /> },
                { path: playerProfilePath(':editionId', ':teamId', ':playerNumber'), element: <PlayerProfilePage /> },
                { path: oldMatchPath(':matchId'), element: <ParamRedirect to={matchPath(':matchId')} /> },
                { path: oldMatchPlaylistPath(':matchId'), element: <ParamRedirect to={matchPlaylistPath(':matchId')} /> },
              ],
            },
            {
              element: <AppLayout />,
              children: [
                { index: true, element: <Redirect to={HOME_PATH} /> },
                { path: `${HOME_PATH}/*`, element: <HomeRoute /> },
                { path: OLD_MATCHES_PATH, element: <Redirect to={HOME_PATH} /> },
                { path: oldEditionPath(':editionId'), element: <ParamRedirect to={editionHomePath(':editionId')} /> },
                { path: COMPETITION_PATH, element: <CompetitionScreen /> },
                { path: NOTIFICATIONS_PATH, element: <NotificationsScreen /> },
                { path: PROFILE_PATH, element: <ProfileScreen /> },
                ...ADMIN_ROUTES.map((route) => ({
                  path: route.path ? `${ADMINISTRATION_PATH}/${route.path}` : ADMINISTRATION_PATH,
                  // Keyed, so moving between two of these addresses enters the new one afresh.
                  element: (
                    <WorkspaceTabRoute key={route.path} resolve={adminTabResolver(route)} title="Admin Console">
                      <AdminConsolePanel />
                    </WorkspaceTabRoute>
                  ),
                })),
                {
                  path: MY_TEAMS_PATH,
                  element: (
                    <WorkspaceTabRoute resolve={myTeamsTab} title="My Teams">
                      <MyTeamsPanel />
                    </WorkspaceTabRoute>
                  ),
                },
                {
                  path: MEMBERS_PATH,
                  element: (
                    <WorkspaceTabRoute resolve={memberSearchTab} title="Search Members">
                      <MemberSearchPanel />
                    </WorkspaceTabRoute>
                  ),
                },
                { path: TEAM_ACCESS_PATH, element: <Redirect to={MY_TEAMS_PATH} /> },
                { path: PROFILE_PRIVACY_POLICY_PATH, element: <PrivacyPolicyScreen /> },
                { path: SUPPORT_PATH, element: <SupportScreen /> },
                { path: EDIT_PROFILE_PATH, element: <EditProfileScreen /> },
                { path: '*', element: <Redirect to={HOME_PATH} /> },
              ],
            },
          ],
        },
      ],
    },
  ];
}
