#pragma once

// The client library keeps the server it first talked to; taking it from the
// environment again before each use lets a changed CUPS_SERVER count.
void UseServerOfEnvironment();
