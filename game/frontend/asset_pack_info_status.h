#pragma once
// What the download window is showing: waiting for the pack's size, offering the download,
// asking for mobile data, downloading, done. PACKSTATUS_ERROR is a name only: the error view
// does not change the status.
enum class AssetPackInfoStatus {
  PACKSTATUS_PENDING = 0,
  PACKSTATUS_NEEDS_DOWNLOAD = 1,
  PACKSTATUS_NEEDS_PERMISSION = 2,
  PACKSTATUS_DOWNLOADING = 3,
  PACKSTATUS_READY = 4,
  PACKSTATUS_ERROR = 5,
};

// "PACKSTATUS_PENDING", ...; "PACKSTATUS_UNKNOWN" for a value outside the enum.
inline const char* assetPackInfoStatusName(AssetPackInfoStatus s) {
  switch (s) {
    case AssetPackInfoStatus::PACKSTATUS_PENDING: return "PACKSTATUS_PENDING";
    case AssetPackInfoStatus::PACKSTATUS_NEEDS_DOWNLOAD: return "PACKSTATUS_NEEDS_DOWNLOAD";
    case AssetPackInfoStatus::PACKSTATUS_NEEDS_PERMISSION: return "PACKSTATUS_NEEDS_PERMISSION";
    case AssetPackInfoStatus::PACKSTATUS_DOWNLOADING: return "PACKSTATUS_DOWNLOADING";
    case AssetPackInfoStatus::PACKSTATUS_READY: return "PACKSTATUS_READY";
    case AssetPackInfoStatus::PACKSTATUS_ERROR: return "PACKSTATUS_ERROR";
  }
  return "PACKSTATUS_UNKNOWN";
}
