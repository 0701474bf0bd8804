#pragma once

// Registers every component type and room script of chapter 14 by name.
void registerChapter14();
