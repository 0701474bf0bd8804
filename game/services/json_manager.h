#pragma once
// Whole JSON documents kept in the settings store, one record under one key.
//
//   JsonManager::Instance().SaveJsonDate(loginRecord, "playLoginData_json");
//   std::optional<Jsonlogin> login = JsonManager::Instance().LoadFromJsonDate<Jsonlogin>("playLoginData_json");
#include <optional>
#include <string>

#include "engine/util/log.h"
#include "game/core/save_local_data.h"
#include "game/services/telemetry_records.h"

class JsonManager {
 public:
  // Made on first use.
  static JsonManager& Instance();

  // The record stored under `key`; none when the key is absent or empty, and none with a
  // warning when its text is not a readable record.
  template <class T>
  std::optional<T> LoadFromJsonDate(const std::string& key) const {
    const std::string text = SaveLocalData::GetString(key, "");
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<T> record = parseRecord<T>(text, key, error);
    if (!record)
      eng::log::warning("JsonManager: the document under \"", key, "\" cannot be read",
                        error.empty() ? std::string() : ": " + error, "; taken as absent");
    return record;
  }

  // Writes the record's JSON text under `key` and returns the text.
  template <class T>
  std::string SaveJsonDate(const T& record, const std::string& key) {
    std::string text = telemetryText(record);
    if (!SaveLocalData::SetString(key, text))
      eng::log::warning("JsonManager: the document under \"", key, "\" could not be stored");
    return text;
  }

 private:
  JsonManager() = default;
};
