#pragma once

// Registers every component type and room script of the game by name (safe to call twice).
void registerGameTypes();
