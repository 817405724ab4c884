#pragma once

#include "engine/async/task.h"

namespace lv {

/// A service that keeps records in save files and reads them again once the cloud copy has replaced the files.
class ISaveReloadHandler {
public:
    virtual ~ISaveReloadHandler() = default;
    virtual eng::Task<> ReloadSave() = 0;
};

}  // namespace lv
