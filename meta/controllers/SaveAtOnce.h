#pragma once

#include <initializer_list>

namespace Kestrune {

class SaveData;

// Writes the records and then flushes their store once, so a claim and what it grants reach the disk in one
// atomic file write (a crash leaves both or neither).
void SaveAtOnce(std::initializer_list<SaveData*> records);

} // namespace Kestrune
