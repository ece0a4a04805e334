import type { RouteObject } from 'react-router';
import { CallbackScreen } from '../../core/auth/screens/CallbackScreen';
import { LoginScreen } from '../../core/auth/screens/LoginScreen';
import { SignInLayout } from '../../core/auth/layout/SignInLayout';
import { AppRoot, type AppRootOptions } from '../AppRoot';
import { HOME_PATH, ParamRedirect, Redirect, RequireAuth, RequireSignedOut, RootRedirect } from './guards';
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
// Until the analysis screen with its player lands, a match opens on its overview.
const MatchOverviewScreen = lazyNamed(() => import('../../matches/overview/components/MatchOverviewScreen'), 'MatchOverviewScreen');
const PlaylistScreen = lazyNamed(screens, 'PlaylistScreen');
const EditionAnalyticsScreen = lazyNamed(screens, 'EditionAnalyticsScreen');
const PlayerProfileScreen = lazyNamed(screens, 'PlayerProfileScreen');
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

const ADMINISTRATION = 'profile/administration';

/** The whole address space of the program. */
export function createAppRoutes(options: AppRootOptions = {}): RouteObject[] {
  return [
    {
      element: <AppRoot {...options} />,
      errorElement: <RouteErrorScreen />,
      children: [
        { path: '/', element: <RootRedirect /> },
        {
          path: '/auth',
          element: <SignInLayout />,
          children: [
            {
              path: 'login',
              element: (
                <RequireSignedOut>
                  <LoginScreen />
                </RequireSignedOut>
              ),
            },
            { path: 'callback', element: <CallbackScreen /> },
            { path: 'complete-registration', element: <CompleteRegistrationScreen /> },
            { path: 'not-registered', element: <NotRegisteredScreen /> },
          ],
        },
        {
          element: <PublicPageLayout />,
          children: [
            { path: '/privacy-policy', element: <PrivacyPolicyScreen /> },
            { path: '/terms', element: <TermsScreen /> },
          ],
        },
        {
          path: '/app',
          element: <RequireAuth />,
          children: [
            {
              element: <FullScreenLayout />,
              children: [
                { path: 'home/m/:matchId', element: <MatchOverviewScreen /> },
                { path: 'home/m/:matchId/playlist', element: <PlaylistScreen /> },
                { path: 'home/analytics/:editionId', element: <EditionAnalyticsScreen /> },
                { path: 'home/analytics/:editionId/players/:teamId/:playerNumber', element: <PlayerProfileScreen /> },
                { path: 'matches/:matchId', element: <ParamRedirect to="/app/home/m/:matchId" /> },
                { path: 'matches/:matchId/playlist', element: <ParamRedirect to="/app/home/m/:matchId/playlist" /> },
              ],
            },
            {
              element: <AppLayout />,
              children: [
                { index: true, element: <Redirect to={HOME_PATH} /> },
                { path: 'home/*', element: <HomeScreen /> },
                { path: 'matches', element: <Redirect to={HOME_PATH} /> },
                { path: 'matches/s/:editionId', element: <ParamRedirect to="/app/home/s/:editionId" /> },
                { path: 'competition', element: <CompetitionScreen /> },
                { path: 'notifications', element: <NotificationsScreen /> },
                { path: 'profile', element: <ProfileScreen /> },
                ...ADMIN_ROUTES.map((route) => ({
                  path: route.path ? `${ADMINISTRATION}/${route.path}` : ADMINISTRATION,
                  // Keyed, so moving between two of these addresses enters the new one afresh.
                  element: (
                    <WorkspaceTabRoute key={route.path} resolve={adminTabResolver(route)} title="Admin Console">
                      <AdminConsolePanel />
                    </WorkspaceTabRoute>
                  ),
                })),
                {
                  path: 'profile/my-teams',
                  element: (
                    <WorkspaceTabRoute resolve={myTeamsTab} title="My Teams">
                      <MyTeamsPanel />
                    </WorkspaceTabRoute>
                  ),
                },
                {
                  path: 'profile/members',
                  element: (
                    <WorkspaceTabRoute resolve={memberSearchTab} title="Search Members">
                      <MemberSearchPanel />
                    </WorkspaceTabRoute>
                  ),
                },
                { path: 'profile/team-access', element: <Redirect to="/app/profile/my-teams" /> },
                { path: 'profile/privacy-policy', element: <PrivacyPolicyScreen /> },
                { path: 'profile/support', element: <SupportScreen /> },
                { path: 'profile/edit', element: <EditProfileScreen /> },
                { path: '*', element: <Redirect to={HOME_PATH} /> },
              ],
            },
          ],
        },
      ],
    },
  ];
}
