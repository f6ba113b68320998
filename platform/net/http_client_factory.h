#pragma once
#include <memory>

#include "platform/services/http_client.h"

namespace eng {

// This build's client: libcurl on a worker thread on the desktop, fetch in the browser.
std::unique_ptr<HttpClient> makeHttpClient(MainThreadQueue& mainThread);

}  // namespace eng
