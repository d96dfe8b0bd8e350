// The process's time zone, read once.
#pragma once

// With TZ unset, the C library goes back to /etc/localtime on every local time
// conversion (a file check per date read or written). Naming the same file in
// TZ at start keeps the zone the machine has and reads it once. A TZ already
// set is left as it is.
void PFixaFusoHorarioProcesso();
