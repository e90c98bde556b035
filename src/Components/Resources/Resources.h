// The library's entry points for the host. Each registers its handlers with the published
// broadcaster, once however often it is called.
#pragma once

namespace zoRES {

// Prepares the Lua state, adds the catalog "Support" and follows the screen's scale, each when its
// message comes. Includes initializeReflection().
void initialize();

// Exposes the library to scripts when InitializeReflectionMsg comes.
void initializeReflection();

} // namespace zoRES
