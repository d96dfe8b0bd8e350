#pragma once
// The reads of the material windows: the search by description with the
// branch's stock, the material list's rows and its printed line, the lookups
// of groups, subgroups, locations and suppliers, and the selection of the
// label window. Every value typed by the user travels as a parameter.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class TConexaoBanco;

namespace materiais {

// ---- search

struct TMaterialPesquisado {
  QString codMat, descricao, unidadeSaida, ativo, referencia;
};

// Active materials by description: those beginning with the text (contendo
// false) or holding it (true), upper-cased; an empty text lists every active
// material. Ordered by description.
QList<TMaterialPesquisado> FPesquisaMateriais(TConexaoBanco* cn, const QString& texto, bool contendo);

// The material's stock in the branch; 0 without a COMPMATERIAL row.
double FEstoqueMaterial(TConexaoBanco* cn, const QString& codEmpresa, const QString& codMat);

// ---- lookups

// DESCRICAO of the material of the code; nothing when no material has it.
std::optional<QString> FDescricaoMaterial(TConexaoBanco* cn, const QString& codMat);
// Code and description (NOME for suppliers) of every row, in code order.
using TListaCodigos = QList<QPair<QString, QString>>;
TListaCodigos FFornecedores(TConexaoBanco* cn);
TListaCodigos FGruposMateriais(TConexaoBanco* cn);
// The subgroups of a group (every subgroup when the group is empty).
TListaCodigos FSubGruposMateriais(TConexaoBanco* cn, const QString& codGrupo);
TListaCodigos FLocaisMateriais(TConexaoBanco* cn);
// The first row's PARAMAT.MASCARACUSTO (empty without a row).
QString FMascaraCusto(TConexaoBanco* cn);

// ---- material list

struct TFiltroListaMateriais {
  QString codMatIni, codMatFim;  // the range, both ends required
  QString codFornec, codGrupo, codSubGrupo, unidEnt, unidSai;  // empty: not filtered
  bool numerica = false;         // order by code (else by description)
};

struct TLinhaListaMateriais {
  QString codMat, descricao, unidadeEnt, unidadeSaida, ativo;
  double precoCusto = 0;  // the branch's cost; 0 without a COMPMATERIAL row
};

QList<TLinhaListaMateriais> FListaMateriais(TConexaoBanco* cn, const QString& codEmpresa,
                                            const TFiltroListaMateriais& filtro);

// The 96-column printed line of a material: code, description in 50, the
// units in 6 each, the active flag centred in 5 and the cost (already
// formatted through the cost mask) right-aligned in 12.
QString FLinhaListaMateriais(const TLinhaListaMateriais& m, const QString& custoFormatado);

inline constexpr const char* kCabecalhoListaMateriais =
  "CODIGO DESCRICAO                                          UN.ENT.  UN.SAIDA  ATIVO   PRECO CUSTO,000";

// ---- labels

struct TFiltroEtiquetas {
  // Processing: the range below, ordered; otherwise the single code codMat.
  bool processando = false;
  bool numerica = false;
  QString descIni, descFim;  // alphabetical range ("A" and "ZZZ" when empty)
  QString codIni, codFim;    // numeric range ("000001" and "999999" when empty)
  QString codMat;
  QString codGrupo, codSubGrupo, codLocal;  // empty: not filtered
};

// The MATERIAIS rows of the selection: column names and, per row, the
// values in that order.
struct TMateriaisSelecionados {
  QStringList colunas;
  QList<QVariantList> linhas;
  int coluna(const QString& nome) const { return colunas.indexOf(nome.toUpper()); }
};
TMateriaisSelecionados FMateriaisEtiquetas(TConexaoBanco* cn, const TFiltroEtiquetas& filtro);

// The column names of MATERIAIS in table order.
QStringList FColunasMateriais(TConexaoBanco* cn);

} // namespace materiais
