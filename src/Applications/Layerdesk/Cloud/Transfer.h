// Fetching from the web in the background, for the scripts that look for updates. Both functions
// return at once and call `done` exactly once, on the user-interface thread, unless the main window
// is destroyed first. Certificates are verified, and no redirect leads from https to http.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace zoQ {

// A short text from an http or https address; the empty text after a failure.
void fetchText(QString url, std::function<void(std::string text)> done);

// Saves the file at an https address in the user's download folder, under a name that is not in
// use. A failure leaves no file. Progress is in bytes, with a total of 0 while that is unknown.
void downloadFile(QString url, std::function<void(bool success)> done,
                  std::function<void(double received, double total)> progress);

} // namespace zoQ
