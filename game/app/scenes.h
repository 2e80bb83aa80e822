// Where the scenes are put together. The app opens in the title scene: a GameManager in title mode
// with the board "Grid", the "SoundManager" and the "SplashController". The play scene: a
// GameManager with the board, the "SoundManager", the HUD "UI" and the "LevelManager". Each scene
// gets its services (calls/services.h), filled here with the systems it is made with and the
// run's analytics object, and handed to the controller. Each controller starts up one frame after
// its scene starts. Systems the controller makes itself at start-up but whose folders it does not
// include (menus, feed, hints) get their factories registered here, with SystemFactories; each
// factory enters its system in the services under the calls it answers.
#pragma once

#include <memory>

#include "engine/node.h"

namespace obb {

// `dev_keys`: the controller answers the developer keys (the --dev-keys flag).
std::unique_ptr<Node> make_title_scene(bool dev_keys = false);
std::unique_ptr<Node> make_play_scene(bool dev_keys = false);
// Registers the factories of the systems the controller makes at start-up from folders it does
// not include (the main menu, the level select screen); called once before the first scene.
void register_system_factories();
// The hint manager's factory alone (register_system_factories includes it).
void register_hint_factory();

// The run's first scene: puts the global objects (the "AnalyticsManager") under the tree's root
// and registers the play scene as the one the title switches to, then makes the title scene.
std::unique_ptr<Node> make_first_scene(bool dev_keys = false);

// The feed client "FeedManager" and its calendar "FeedBrowser".
void register_feed_systems();

}  // namespace obb
