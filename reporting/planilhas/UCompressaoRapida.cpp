#include "reporting/planilhas/UCompressaoRapida.h"
#include <dlfcn.h>
#include <zlib.h>

namespace {

thread_local bool tCrAtiva = false;

// minizip's answer for a failure of its own.
constexpr int kCrErroInterno = -104;

} // namespace

TCompressaoRapida::TCompressaoRapida() : m_anterior(tCrAtiva) { tCrAtiva = true; }

TCompressaoRapida::~TCompressaoRapida() { tCrAtiva = m_anterior; }

bool TCompressaoRapida::FAtiva() { return tCrAtiva; }

// libxlsxwriter packs a workbook through minizip (a library of its own,
// linked dynamically) and always opens the entries at zlib's default level,
// with no option to ask for another. For a large sheet that compression
// takes longer than writing its cells, so the program defines minizip's
// entry opening itself: the dynamic linker binds libxlsxwriter's calls here,
// and this passes them on to minizip, changing only the level of deflated
// entries opened while a TCompressaoRapida lives on the calling thread.
// Every other call goes through as it came.
extern "C" __attribute__((visibility("default"))) int
zipOpenNewFileInZip4_64(void* arquivo, const char* nome, const void* info, const void* extraLocal,
                        unsigned tamExtraLocal, const void* extraGlobal, unsigned tamExtraGlobal,
                        const char* comentario, int metodo, int nivel, int bruto, int bitsJanela, int nivelMemoria,
                        int estrategia, const char* senha, unsigned long crcCifra, unsigned long versaoAutor,
                        unsigned long flagsBase, int zip64)
{
  using TAbre = decltype(&zipOpenNewFileInZip4_64);
  static const TAbre original = reinterpret_cast<TAbre>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
  if (!original) return kCrErroInterno;
  if (tCrAtiva && metodo == Z_DEFLATED && !bruto && nivel != 0) nivel = Z_BEST_SPEED;
  return original(arquivo, nome, info, extraLocal, tamExtraLocal, extraGlobal, tamExtraGlobal, comentario, metodo,
                  nivel, bruto, bitsJanela, nivelMemoria, estrategia, senha, crcCifra, versaoAutor, flagsBase, zip64);
}
