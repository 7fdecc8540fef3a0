// Which library serves a folder's camera: the "type" of its camera.json.
#pragma once

namespace platform::sdk::folder {

enum class Family { Galaxy = 4, Ids = 5, MindVision = 6, Mvs = 7, Network = 8 };

} // namespace platform::sdk::folder
