#pragma once
// The records exchanged with the configuration server and the documents kept in the settings
// store. Members carry the JSON keys' names (case-sensitive); each record lists its keys once
// (VEL_TELEMETRY_KEYS), for the writer and the reader. Writers emit the keys in the
// order of the members below; an unset text is written as null, an absent record or list as
// null, an empty list as [].
//
// Readers take nothing on trust: a value of the wrong type, or an integer outside int range,
// counts as absent (0, unset text, default record), with a warning naming the key; a list
// element that is not a record is skipped with a warning; keys not listed here are ignored.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A text that may be unset (written as null).
using TelemetryText = std::optional<std::string>;
// Keys keep the order they were written in.
using TelemetryJson = nlohmann::ordered_json;

// A record's keys, in the order they are written: each is a member of the same name, given
// once to the writer and the reader (a visitor called as v("Key", Key)).
#define VEL_TELEMETRY_KEYS(list) \
  template <class V>              \
  void keys(V& v) {               \
    list                          \
  }
#define VEL_KEY(member) v(#member, member);

// ---- promotion counts ----

struct ShowList {
  TelemetryText Adtype;  // the picture's type ("shop", "bad"; unset for small pictures)
  int Showtime = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(Adtype) VEL_KEY(Showtime))
};

struct AdShow {
  TelemetryText Appcode;
  int AllShow = 0;
  std::vector<::ShowList> ShowList;
  VEL_TELEMETRY_KEYS(VEL_KEY(Appcode) VEL_KEY(AllShow) VEL_KEY(ShowList))
};

struct ClickList {
  TelemetryText Adtype;
  int Clicktime = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(Adtype) VEL_KEY(Clicktime))
};

struct AdClick {
  TelemetryText Appcode;
  int AllClick = 0;
  std::vector<::ClickList> ClickList;
  VEL_TELEMETRY_KEYS(VEL_KEY(Appcode) VEL_KEY(AllClick) VEL_KEY(ClickList))
};

// ---- hints of a chapter ----

struct GetList {
  TelemetryText GetType;
  int Hint = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(GetType) VEL_KEY(Hint))
};

struct HintsGet {
  int AllHints = 0;
  std::vector<::GetList> GetList;
  VEL_TELEMETRY_KEYS(VEL_KEY(AllHints) VEL_KEY(GetList))
};

struct ConsumeList {
  TelemetryText ConsumeType;  // "step" or "game"
  int Hint = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(ConsumeType) VEL_KEY(Hint))
};

struct HintsConsume {
  int AllConsume = 0;
  std::vector<::ConsumeList> ConsumeList;
  VEL_TELEMETRY_KEYS(VEL_KEY(AllConsume) VEL_KEY(ConsumeList))
};

struct BuyList {
  TelemetryText Feeid;
  int Price = 0;
  int Hint = 0;
  int Times = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(Feeid) VEL_KEY(Price) VEL_KEY(Hint) VEL_KEY(Times))
};

struct HintsBuy {
  int AllBuy = 0;
  int AllHint = 0;
  std::vector<::BuyList> BuyList;
  VEL_TELEMETRY_KEYS(VEL_KEY(AllBuy) VEL_KEY(AllHint) VEL_KEY(BuyList))
};

// ---- the device ----

struct Device {
  TelemetryText DeviceModel;
  TelemetryText OperatingSystem;
  TelemetryText ProcessorType;
  TelemetryText SystemMemorySize;    // megabytes, decimal
  TelemetryText GraphicsDeviceName;
  TelemetryText GraphicsMemorySize;  // megabytes, decimal
  int TotalReservedMemory = 0;       // whole megabytes
  int TotalAllocatedMemory = 0;
  int TotalUnusedReservedMemory = 0;
  int AvgFPS = 0;
  int MinFPS = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(DeviceModel) VEL_KEY(OperatingSystem) VEL_KEY(ProcessorType) VEL_KEY(SystemMemorySize) VEL_KEY(GraphicsDeviceName) VEL_KEY(GraphicsMemorySize) VEL_KEY(TotalReservedMemory) VEL_KEY(TotalAllocatedMemory) VEL_KEY(TotalUnusedReservedMemory) VEL_KEY(AvgFPS) VEL_KEY(MinFPS))
};

// ---- records sent ----

// Sent to the login address at every start.
struct Jsonlogin {
  TelemetryText JsonVer;
  TelemetryText UsersIndex;
  TelemetryText AppCode;
  TelemetryText AppVer;
  TelemetryText UserType;
  int UserStaus = 0;
  TelemetryText UserLevel;
  int UserCurrentHints = 0;
  int UserGetHints = 0;
  int UserUsedHint = 0;
  int UserFee = 0;
  int UserFeeTime = 0;
  int UserStars = 0;
  int InterstitialTime = 0;
  int RewardedTime = 0;
  int VideoTime = 0;
  ::Device Device;
  std::vector<::AdShow> AdShow;
  std::vector<::AdClick> AdClick;
  TelemetryText stacktrace;
  VEL_TELEMETRY_KEYS(VEL_KEY(JsonVer) VEL_KEY(UsersIndex) VEL_KEY(AppCode) VEL_KEY(AppVer) VEL_KEY(UserType) VEL_KEY(UserStaus) VEL_KEY(UserLevel) VEL_KEY(UserCurrentHints) VEL_KEY(UserGetHints) VEL_KEY(UserUsedHint) VEL_KEY(UserFee) VEL_KEY(UserFeeTime) VEL_KEY(UserStars) VEL_KEY(InterstitialTime) VEL_KEY(RewardedTime) VEL_KEY(VideoTime) VEL_KEY(Device) VEL_KEY(AdShow) VEL_KEY(AdClick) VEL_KEY(stacktrace))
};

// Sent to the level-log address at each chapter end.
struct Jsonlevel {
  TelemetryText JsonVer;
  TelemetryText UsersIndex;
  TelemetryText AppCode;
  TelemetryText AppVer;
  TelemetryText UserType;
  int UserStaus = 0;
  TelemetryText UserLevel;
  int UserCurrentHints = 0;
  int UserGetHints = 0;
  int UserUsedHint = 0;
  int UserFee = 0;
  int UserFeeTime = 0;
  int InterstitialTime = 0;
  int RewardedTime = 0;
  int VideoTime = 0;
  int LevelDuration = 0;
  int UserStars = 0;
  int UserGetStar = 0;
  ::HintsGet HintsGet;
  ::HintsConsume HintsConsume;
  ::HintsBuy HintsBuy;
  std::vector<::AdShow> AdShow;
  std::vector<::AdClick> AdClick;
  std::vector<::AdShow> AdShowLevel;
  std::vector<::AdClick> AdClickLevel;
  ::Device Device;
  VEL_TELEMETRY_KEYS(VEL_KEY(JsonVer) VEL_KEY(UsersIndex) VEL_KEY(AppCode) VEL_KEY(AppVer) VEL_KEY(UserType) VEL_KEY(UserStaus) VEL_KEY(UserLevel) VEL_KEY(UserCurrentHints) VEL_KEY(UserGetHints) VEL_KEY(UserUsedHint) VEL_KEY(UserFee) VEL_KEY(UserFeeTime) VEL_KEY(InterstitialTime) VEL_KEY(RewardedTime) VEL_KEY(VideoTime) VEL_KEY(LevelDuration) VEL_KEY(UserStars) VEL_KEY(UserGetStar) VEL_KEY(HintsGet) VEL_KEY(HintsConsume) VEL_KEY(HintsBuy) VEL_KEY(AdShow) VEL_KEY(AdClick) VEL_KEY(AdShowLevel) VEL_KEY(AdClickLevel) VEL_KEY(Device))
};

// ---- answers ----

struct RewardVideo {
  int OnOff = 0;
  int VideoTime = 0;
  int IntervalSecond = 0;
  int CloseSecond = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(OnOff) VEL_KEY(VideoTime) VEL_KEY(IntervalSecond) VEL_KEY(CloseSecond))
};

struct HintPerday {
  int Hint = 0;
  int Weekday = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(Hint) VEL_KEY(Weekday))
};

struct DailyHint {
  int OnOff = 0;
  std::vector<::HintPerday> HintPerday;
  VEL_TELEMETRY_KEYS(VEL_KEY(OnOff) VEL_KEY(HintPerday))
};

struct HintPer {
  int Hint = 0;
  int Per = 0;
  TelemetryText Type;
  VEL_TELEMETRY_KEYS(VEL_KEY(Hint) VEL_KEY(Per) VEL_KEY(Type))
};

struct CasinoHint {
  int CasinoTime = 0;
  int IntervalSecond = 0;
  std::vector<::HintPer> HintPer;
  VEL_TELEMETRY_KEYS(VEL_KEY(CasinoTime) VEL_KEY(IntervalSecond) VEL_KEY(HintPer))
};

struct ActionCallBack {
  int UserCurrentHints = 0;
  VEL_TELEMETRY_KEYS(VEL_KEY(UserCurrentHints))
};

struct AdList {
  TelemetryText Appcode;
  TelemetryText AppImg;  // the picture's name on the image server
  int MaxShows = 3;
  VEL_TELEMETRY_KEYS(VEL_KEY(Appcode) VEL_KEY(AppImg) VEL_KEY(MaxShows))
};

struct BigAd {
  TelemetryText Appcode;
  TelemetryText AppImg;
  TelemetryText MoreGamesImg;
  int MaxShows = 3;
  VEL_TELEMETRY_KEYS(VEL_KEY(Appcode) VEL_KEY(AppImg) VEL_KEY(MoreGamesImg) VEL_KEY(MaxShows))
};

// The promotion list; also kept in the settings store.
struct MoreGamesShow {
  std::optional<std::vector<::AdList>> AdList;
  std::optional<::BigAd> BigAd;
  VEL_TELEMETRY_KEYS(VEL_KEY(AdList) VEL_KEY(BigAd))
};

// The answer to the login record. "UserStaus" is unset when the answer carries no usable one.
struct LoginGetData {
  std::optional<int> UserStaus;
  int RateConfig = 0;
  int RecoverHint = 0;
  TelemetryText LevelPassAd;
  TelemetryText DateStamp;
  std::optional<::RewardVideo> RewardVideo;
  std::optional<::MoreGamesShow> MoreGamesShow;
  std::optional<::DailyHint> DailyHint;
  std::optional<::CasinoHint> CasinoHint;
  VEL_TELEMETRY_KEYS(VEL_KEY(UserStaus) VEL_KEY(RateConfig) VEL_KEY(RecoverHint) VEL_KEY(LevelPassAd) VEL_KEY(DateStamp) VEL_KEY(RewardVideo) VEL_KEY(MoreGamesShow) VEL_KEY(DailyHint) VEL_KEY(CasinoHint))
};

// The answer to the chapter record.
struct LevelGetData {
  std::optional<int> UserStaus;
  int RecoverHint = 0;
  TelemetryText LevelPassAd;
  std::optional<::RewardVideo> RewardVideo;
  std::optional<ActionCallBack> Action;
  std::optional<::MoreGamesShow> MoreGamesShow;
  VEL_TELEMETRY_KEYS(VEL_KEY(UserStaus) VEL_KEY(RecoverHint) VEL_KEY(LevelPassAd) VEL_KEY(RewardVideo) VEL_KEY(Action) VEL_KEY(MoreGamesShow))
};

// ---- kept locally ----

struct LevelDurationItem {
  int level = 0;     // chapter number
  int Duration = 0;  // seconds
  VEL_TELEMETRY_KEYS(VEL_KEY(level) VEL_KEY(Duration))
};

// The play times of the chapters started and not yet finished.
struct LevelLocalData {
  std::vector<LevelDurationItem> allLevelDurationItem;
  VEL_TELEMETRY_KEYS(VEL_KEY(allLevelDurationItem))
};

// ---- writing and reading, by each record's key list ----

// Writes a record: its keys in order; an unset text, an absent record or list as null.
template <class T>
TelemetryJson toJson(const T& record);
// Reads a record from a JSON object; `where` names it in warnings ("login answer", a store
// key, ...).
template <class T>
void fromJson(const TelemetryJson& obj, T& out, const std::string& where);

// Compact JSON text, UTF-8; bytes that are not UTF-8 become U+FFFD (never throws).
std::string telemetryText(const TelemetryJson& doc);
template <class T>
std::string telemetryText(const T& record) {
  return telemetryText(toJson(record));
}

namespace telemetry_detail {

inline TelemetryJson value(const TelemetryText& t) { return t ? TelemetryJson(*t) : TelemetryJson(nullptr); }
inline TelemetryJson value(int n) { return n; }
inline TelemetryJson value(const std::optional<int>& n) { return n ? TelemetryJson(*n) : TelemetryJson(nullptr); }
template <class T>
TelemetryJson value(const std::vector<T>& list);
template <class T>
TelemetryJson value(const std::optional<T>& v);
template <class T>
TelemetryJson value(const T& record);

template <class T>
TelemetryJson value(const std::vector<T>& list) {
  TelemetryJson a = TelemetryJson::array();
  for (const T& e : list) a.push_back(toJson(e));
  return a;
}
template <class T>
TelemetryJson value(const std::optional<T>& v) {
  return v ? value(*v) : TelemetryJson(nullptr);
}
template <class T>
TelemetryJson value(const T& record) {
  return toJson(record);
}

struct Writer {
  TelemetryJson& out;
  template <class T>
  void operator()(const char* key, const T& member) {
    out[key] = value(member);
  }
};

// The checked reads: a value of the wrong type or out of range is logged and left absent.
void read(const TelemetryJson& v, const std::string& where, const char* key, TelemetryText& out);
void read(const TelemetryJson& v, const std::string& where, const char* key, int& out);
void read(const TelemetryJson& v, const std::string& where, const char* key, std::optional<int>& out);
bool isRecord(const TelemetryJson& v, const std::string& where, const char* key);
bool isList(const TelemetryJson& v, const std::string& where, const char* key);
bool isListRecord(const TelemetryJson& v, const std::string& at);
std::string inside(const std::string& where, const char* key);

template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, std::vector<T>& out);
template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, std::optional<std::vector<T>>& out);
template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, T& out);
template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, std::optional<T>& out);

template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, std::vector<T>& out) {
  if (!isList(v, where, key)) return;
  std::vector<T> list;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string at = inside(where, key) + "[" + std::to_string(i) + "]";
    if (!isListRecord(v[i], at)) continue;
    T e;
    fromJson(v[i], e, at);
    list.push_back(std::move(e));
  }
  out = std::move(list);
}
template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, std::optional<std::vector<T>>& out) {
  if (!isList(v, where, key)) return;
  std::vector<T> list;
  read(v, where, key, list);
  out = std::move(list);
}
template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, T& out) {
  if (isRecord(v, where, key)) fromJson(v, out, inside(where, key));
}
template <class T>
void read(const TelemetryJson& v, const std::string& where, const char* key, std::optional<T>& out) {
  if (!isRecord(v, where, key)) return;
  T r;
  fromJson(v, r, inside(where, key));
  out = std::move(r);
}

struct Reader {
  const TelemetryJson& obj;
  const std::string& where;
  template <class T>
  void operator()(const char* key, T& member) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;  // absent: the default stays
    read(*it, where, key, member);
  }
};

}  // namespace telemetry_detail

template <class T>
TelemetryJson toJson(const T& record) {
  TelemetryJson j = TelemetryJson::object();
  telemetry_detail::Writer w{j};
  const_cast<T&>(record).keys(w);  // the writer only reads the members
  return j;
}

template <class T>
void fromJson(const TelemetryJson& obj, T& out, const std::string& where) {
  telemetry_detail::Reader r{obj, where};
  out.keys(r);
}

// Parses a JSON text. None with `error` empty when there is nothing in it (blank or null);
// none with `error` set when it cannot be read (bad syntax, nesting deeper than
// kMaxTelemetryDepth).
constexpr int kMaxTelemetryDepth = 32;
std::optional<TelemetryJson> parseTelemetryJson(const std::string& text, std::string& error);

// Parses a JSON text as a record: as parseTelemetryJson, and a text that is not a JSON object
// cannot be read either.
template <class T>
std::optional<T> parseRecord(const std::string& text, const std::string& where, std::string& error) {
  std::optional<TelemetryJson> doc = parseTelemetryJson(text, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = std::string("the text is not a JSON object but ") + doc->type_name();
    return std::nullopt;
  }
  T out;
  fromJson(*doc, out, where);
  return out;
}

// ---- the log ----

// A record's JSON text as it may be logged: the values of "UsersIndex" and "Device" (at any
// depth) replaced by "<hidden>". A text that is not JSON is given back unchanged.
std::string telemetryLogText(const std::string& jsonText);
