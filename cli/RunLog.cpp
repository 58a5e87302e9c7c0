/*
 * Ties the log file to an object's lifetime: construction tries to open it, and destruction
 * flushes the log before closing it.
 */
#include "cli/RunLog.h"

#include <string>

#include "cli/GameFacts.h"
#include "engine/Log.h"

RunLog::RunLog(const std::filesystem::path& dataFolder) {
    std::string error;
    if (!engine::Log::OpenFile(FolderIn(dataFolder), GameFacts::ApplicationName, Keep, error))
        engine::Log::Warning("Log: " + error + "; this run keeps no log file");
}

RunLog::~RunLog() {
    engine::Log::Flush();
    engine::Log::CloseFile();
}
