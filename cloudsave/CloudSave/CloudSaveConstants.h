#pragma once
// The fixed names of cloud save: request-list prefixes, the cloud folder's object names and the
// game's one slot id.

namespace Qor::Core::CloudSave {

struct CloudSaveConstants {
    static constexpr const char* VOR_APP_ID = "vor";
    static constexpr const char* CLOUD_DATETIME_FORMAT = "yyyy-MM-dd_HH-mm-ss";
    static constexpr const char* CLOUD_REQUEST_UPLOAD = "upload/";
    static constexpr const char* CLOUD_REQUEST_DOWNLOAD = "download/";
    static constexpr const char* CLOUD_REQUEST_DELETE = "delete/";
    static constexpr const char* CLOUD_REQUEST_LIST = "list/";
    static constexpr const char* CLOUD_PATH_FORMAT = "{0}/{1}";
    static constexpr const char* CLOUD_DELETED_GUIDS = "DeletedGUIDs";
    static constexpr const char* VOR_UNIVERSAL_SAVE_ID = "0000000000000000000000000000001";
};

}  // namespace Qor::Core::CloudSave
