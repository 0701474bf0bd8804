/*
 * Builds the single shared JsonManager on the first Instance call.
 */
#include "game/services/json_manager.h"

JsonManager& JsonManager::Instance() {
  static JsonManager manager;
  return manager;
}
