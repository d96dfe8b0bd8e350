/*
 * Fills lookup lists from a window's module datasets and answers questions about their rows.
 * Filling copies the accepted rows out of the dataset, sorts the copy and loads it into the list,
 * so the dataset's own order is untouched. The searches stop on the row found, which the caller
 * can then read. These functions move the cursor of a shared dataset or reopen it, so a caller
 * must not count on its earlier position.
 */
#include "payables/comum/UListasModulo.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/acesso/UNivelAcessoTela.h"
#include <QVariant>
#include <algorithm>
#include <vector>

QString pgCampoModulo(const TConsulta& conjunto, const char* coluna)
{
  const TCampo* c = conjunto.FindField(QString::fromLatin1(coluna));
  return c && !c->IsNull() ? c->AsString().trimmed() : QString();
}

void pgEncheListaModulo(TComboLookup* lista, TConsulta& conjunto, const char* chave, const char* texto,
                        const TFiltroLinhaModulo& filtro, const char* ordem)
{
  struct TItem {
    QVariant ordem;
    QString texto, chave;
  };
  std::vector<TItem> itens;
  conjunto.Open();
  for (; !conjunto.Eof(); conjunto.Next()) {
    if (filtro && !filtro(conjunto)) continue;
    QVariant valorOrdem;
    if (ordem) {
      const TCampo* c = conjunto.FindField(QString::fromLatin1(ordem));
      if (c && !c->IsNull()) {
        valorOrdem = c->Value();
        // Padding is trimmed from text so it cannot affect the order; other types stay as they
        // are, so numbers sort 9 before 10.
        if (valorOrdem.typeId() == QMetaType::QString) valorOrdem = valorOrdem.toString().trimmed();
      }
    }
    itens.push_back({valorOrdem, pgCampoModulo(conjunto, texto), pgCampoModulo(conjunto, chave)});
  }
  if (ordem)
    std::stable_sort(itens.begin(), itens.end(), [](const TItem& a, const TItem& b) {
      // Two nulls compare as equal, which std::stable_sort requires, and keep the dataset's order
      // between them.
      if (a.ordem.isNull() || b.ordem.isNull()) return a.ordem.isNull() && !b.ordem.isNull();
      return QVariant::compare(a.ordem, b.ordem) == QPartialOrdering::Less;
    });
  lista->clear();
  for (const TItem& i : itens) lista->adicionaItem(i.texto, i.chave);
  lista->setKeyValue(QVariant());
}

bool pgExisteNoModulo(TConsulta& conjunto, const char* coluna, const QString& valor)
{
  return pgExisteNoModulo(conjunto, {{coluna, valor}});
}

bool pgExisteNoModulo(TConsulta& conjunto, std::initializer_list<std::pair<const char*, QString>> valores)
{
  conjunto.Open();
  for (; !conjunto.Eof(); conjunto.Next()) {
    bool todos = true;
    // The column is trimmed but `valor` is not, so a value with outer spaces finds nothing. An
    // empty value matches a null column.
    for (const auto& [coluna, valor] : valores) todos = todos && pgCampoModulo(conjunto, coluna) == valor;
    if (todos) return true;
  }
  return false;
}

void pgEncheFormasModulo(TComboLookup* lista, TConsulta& forPgto, const QString& origem)
{
  // `origem` is compared with the trimmed column, and an empty one lets each row through.
  pgEncheListaModulo(lista, forPgto, "CODFORMA", "DESCFORMA", [origem](const TConsulta& q) {
    return origem.isEmpty() || pgCampoModulo(q, "ORIGDEST") == origem;
  }, "CODFORMA");
}

QString pgNomeFornecedorModulo(TConsulta& fornece, const QString& codFornec)
{
  // Closed first so that Open runs the query again with the new code instead of keeping the
  // previous supplier's row.
  fornece.Close();
  fornece.ParamByName(QStringLiteral("PCodFornec")).setAsString(codFornec);
  fornece.Open();
  return fornece.IsEmpty() ? QString() : pgCampoModulo(fornece, "NOME");
}

void pgOperacoesModulo(TConsulta& cdOperC, TConexaoBanco* conexao, const QString& tipo)
{
  // The dataset is left closed with its text and type set; the rows are read when it is next
  // opened, for instance by pgEncheListaModulo.
  cdOperC.Close();
  cdOperC.setSQL(QStringLiteral("Select * From CdOperC Where (CdOperC.ATIVO = 'S' Or CdOperC.ATIVO Is Null) And "
                                "CdOperC.TPOPERACAO = :PTipo") +
                 FFiltroOperacoesUsuario(conexao) + QStringLiteral(" Order By CdOperC.DESCRICAO"));
  cdOperC.ParamByName(QStringLiteral("PTipo")).setAsString(tipo);
}
