// What the shell's registry functions compute, apart from their effects.
#pragma once

#include <QString>

namespace zoQ {

// The printer's status page on the server, with the id percent-encoded; empty without server.
QString printQueueAddress(const QString& serverAddress, const QString& printerId);

// The text, shortened at the right to the width in the font of that family and point size (cut to
// a whole number).
QString elidedText(const QString& text, int width, const QString& family, double size);

} // namespace zoQ
