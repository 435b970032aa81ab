/*
 * Writes one log line when the main menu starts.
 */
#include "menus/ServicesManager.h"

#include "engine/core/Log.h"

void ServicesManager::CheckUpdates() { engine::Log::Info("[Services] update check: no store service on this machine"); }
