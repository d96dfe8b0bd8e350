/*
 * Translates between three-letter codes, module values and display names through one table whose
 * index is the enum's ordinal. Inserting or moving an entry in either the table or the enum means
 * doing the same in the other.
 */
#include "core/sessao/UModulo.h"
#include <array>

namespace {
struct TDadosModulo {
  const char* codigo;
  const char* nome;
};

// In ordinal order: the code read back and the display name of each module.
constexpr std::array<TDadosModulo, 29> kModulos{{
  {"FAT", "ERP Faturamento"}, {"BAN", "ERP Bancos"}, {"CXA", "ERP Caixa"}, {"REC", "ERP Contas Receber"},
  {"PAG", "ERP Contas Pagar"}, {"LIV", "ERP Livros"}, {"LIT", "Orvalis Business"}, {"MLT", "Orvalis Start"},
  {"MAT", "Materiais"}, {"COM", "Compras"}, {"CTB", "Contábil"}, {"VD2", "Tessaro Graf"}, {"PST", "Posto"},
  {"ORS", "Ordem de Serviço"}, {"ECF", "ECF"}, {"SPD", "Orvalis Sped"}, {"STG", "Sintegra"}, {"PED", "Pedido"},
  {"SCC", "CallCenter"}, {"ETG", "Entregas"}, {"", ""}, {"RGM", "Orvalis Boss"}, {"", ""}, {"PLM", "Palm/PDA"},
  {"NFC", "NFCE"}, {"CTE", "Orvalis CT-e"}, {"ERP", ""}, {"COC", "Conciliador de Cartões"}, {"RNF", "Orvalis NF"},
}};
} // namespace

TModulo FModuloPorCodigo(const QString& codigo)
{
  // A second code for mCOM, which reads back as COM.
  if (codigo == u"CMP") return mCOM;
  // The row of mMXT is blank, so the loop below could not find this code.
  if (codigo == u"MXT") return mMXT;
  // PAG is found at index 4, the ordinal of mPAG. Rows with a blank code are passed over.
  for (size_t i = 0; i < kModulos.size(); ++i)
    if (*kModulos[i].codigo && codigo == QLatin1String(kModulos[i].codigo)) return TModulo(i);
  return mNenhum;
}

QString FCodigoModulo(TModulo modulo)
{
  return size_t(modulo) < kModulos.size() ? QString::fromLatin1(kModulos[modulo].codigo) : QString();
}

QString FNomeModulo(TModulo modulo)
{
  // The names hold accented letters and need UTF-8; the codes are plain ASCII, so Latin-1 is
  // enough for them.
  return size_t(modulo) < kModulos.size() ? QString::fromUtf8(kModulos[modulo].nome) : QString();
}
