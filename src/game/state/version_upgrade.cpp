/*
 * Compares the running version with the one in the record and migrates the record when the running
 * number is higher.
 */
#include "game/state/version_upgrade.h"

namespace bf {

VersionUpgrade CheckVersionUpgrade(std::string_view version, const platform::NumberCulture& culture,
                                   std::shared_ptr<GameData>& data) {
    VersionUpgrade result;
    result.appVersionNumber = platform::parseFloat(version, culture);
    if (!result.appVersionNumber || !(data->OldVersion < *result.appVersionNumber)) return result;
    GameData::RewriteOldData();
    data = GameData::Load();
    // Once saved, this makes the next start with the same version return early.
    data->OldVersion = *result.appVersionNumber;
    GameData::Save(*data);
    result.upgraded = true;
    return result;
}

}  // namespace bf
