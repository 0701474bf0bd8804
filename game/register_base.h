#pragma once

// Registers every component type of the game's base by name: the core, the room tree, the
// interaction, the components, the front end, the services and the puzzle families the
// chapters share.
void registerBaseTypes();
