/*
 * Pins the process's time zone through TZ; call it before starting threads, since setenv is not
 * thread-safe.
 */
#include "core/base/UFusoProcesso.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

void PFixaFusoHorarioProcesso()
{
  const char* tz = std::getenv("TZ");
  if (tz == nullptr && ::access("/etc/localtime", R_OK) == 0) ::setenv("TZ", ":/etc/localtime", 0);
  ::tzset();
}
