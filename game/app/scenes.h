// Where the scenes are put together. The play scene: a GameManager with the board "Grid" and the
// "LevelManager" as children. The controller builds the current campaign level one frame after the
// scene starts (the fallback piece set while the level cannot be read). Systems the controller
// makes itself at start-up but whose folders it does not include (menus, feed, hints) get their
// factories registered here, with SystemFactories, as they are built.
#pragma once

#include <memory>

#include "engine/node.h"

namespace obb {

std::unique_ptr<Node> make_play_scene();

// The feed client "FeedManager" and its calendar "FeedBrowser".
void register_feed_systems();

}  // namespace obb
