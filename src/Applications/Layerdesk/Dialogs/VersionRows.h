// The rows that the about box and the consent dialog share.
#pragma once

class QLabel;

namespace zoQ {

// From the domain function "getVersionInfo". What it does not tell is left empty.
void fillVersionRows(QLabel* buildNumber, QLabel* commit);

} // namespace zoQ
