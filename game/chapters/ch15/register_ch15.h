#pragma once

// Registers every component type and room script of chapter 15 by name.
void registerChapter15();
