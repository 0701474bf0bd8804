#pragma once
// The game's local saved data: progress flags, counters, positions and lists kept in the
// settings store under text keys, with the game's text encodings:
//   bool          "True" / "False" (read case-insensitively)
//   arrays        elements joined with '|' ("1|0|0|1"); an empty array deletes the key
//   floats        shortest text that reads back to the same float, independent of locale
//   string lists  elements joined with a separator ('\n' unless given); empty elements kept
// A malformed stored value reads as absent, with a warning naming the key. Nothing throws:
// failures are logged and setters return false. Until setStore() is given a store, every
// call acts on an empty store whose writes fail (logged once).
//
// Writes that must land together go in a SaveGroup.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/store/settings_store.h"

class SaveLocalData {
 public:
  SaveLocalData() = delete;

  // The store every call uses (not owned). Null detaches it.
  static void setStore(eng::SettingsStore* store);
  static eng::SettingsStore* store();
  // Whether new values are being kept: there is a store, it can keep changes at all (it is
  // not read as it is or held in memory only) and the last write or group did not fail.
  static bool canKeepChanges();
  // Told each time writes start failing (the first failed write or group after a good one,
  // or after setStore). Empty: nobody is told.
  static void setOnCannotKeep(std::function<void()> fn);

  static bool SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static bool SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool SetBool(std::string_view key, bool value);
  // Absent -> defaultValue; "true"/"false" in any case; anything else -> defaultValue + warning.
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static bool SetIntArray(std::string_view key, const std::vector<int>& values);
  // Absent or malformed -> empty.
  static std::vector<int> GetIntArray(std::string_view key);
  // The stored array when it has exactly defaultSize elements; otherwise defaultSize copies
  // of defaultValue, which are written to the key first (defaultSize 0 deletes the key).
  static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);

  static bool SetFloatArray(std::string_view key, const std::vector<float>& values);
  static std::vector<float> GetFloatArray(std::string_view key);
  // The stored array (any length) when present; otherwise defaultSize copies of defaultValue,
  // not written.
  static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);

  // A float array of three.
  static bool SetVector3(std::string_view key, float x, float y, float z);
  static bool SetVector3(std::string_view key, const eng::Vec3& v) { return SetVector3(key, v.x, v.y, v.z); }
  // Absent or fewer than three elements -> zero vector.
  static eng::Vec3 GetVector3(std::string_view key);

  static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
  static std::vector<bool> GetBoolArray(std::string_view key);
  // The stored array when present; otherwise defaultSize copies of defaultValue, not written.
  static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);

  // An element that contains the separator is stored anyway (with a warning) and reads
  // back as several elements.
  static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& values);
  static bool SetStringArray(std::string_view key, const std::vector<std::string>& values);
  static std::vector<std::string> GetStringArray(std::string_view key, char separator);
  static std::vector<std::string> GetStringArray(std::string_view key);
  // Present -> split; otherwise defaultSize copies of defaultValue, not written.
  static std::vector<std::string> GetStringArray(std::string_view key, char separator,
                                                 std::string_view defaultValue, int defaultSize);
  static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue,
                                                 int defaultSize);

  static bool DeleteKey(std::string_view key);
  static bool HasKey(std::string_view key);
  static bool DeleteAll();

  static constexpr char kArraySeparator = '|';
  static constexpr char kStringArraySeparator = '\n';
};

// Writes that land in the store together or not at all: a group of the store, begun when it
// is made (nested groups flatten into the outermost), stored by commit() and rolled back when
// it ends without one. A failed commit counts as a failed write (SaveLocalData::canKeepChanges).
// Without a store it does nothing and commit() answers false.
class SaveGroup {
 public:
  SaveGroup();
  ~SaveGroup();
  SaveGroup(const SaveGroup&) = delete;
  SaveGroup& operator=(const SaveGroup&) = delete;
  bool commit();

 private:
  std::optional<eng::StoreTransaction> tx_;
  bool open_ = false;
};
