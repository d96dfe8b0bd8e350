/*
 * Gives several windows the same document-type check, supplier look-up, list grid and period
 * checks. The validators return true to let the user go on, and otherwise return what pgRecusa
 * gives after it is handed the field and the message. Supplier look-ups share the query Fornece of
 * the data module: apFLocalizaFornece runs it and apNomeFornece reads the row it left. The grid is
 * prepared once and then filled, and both steps must be given the same comNumeroAp.
 */
#include "payables/settlement/UApoioJanelasAp.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QAbstractItemView>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

namespace {

const QString& apjFormatoData()
{
  // In Qt formats "MM" is the month and "mm" the minutes, so the case matters. Reading and showing
  // dates share this one format.
  static const QString f = QStringLiteral("dd/MM/yyyy");
  return f;
}

} // namespace

void apPreparaTipos(TConexaoBanco* cn, TComboLookup* lista)
{
  lista->view()->setMinimumWidth(200);
  lista->clear();
  try {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("Select TIPODOCTO, DESCTIPO From TIPODOC Order By TIPODOCTO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const QString tipo = q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed();
      const QString desc = q.FieldByName(QStringLiteral("DESCTIPO")).AsString().trimmed();
      // The trimmed type is the key, while the visible text ends with it, as in "Duplicata  DP".
      lista->adicionaItem(desc + QStringLiteral("  ") + tipo, tipo);
    }
  } catch (const EErro&) {
    // Reading may fail halfway, so the rows already added are dropped rather than leaving a
    // partial list.
    lista->clear();
  }
  lista->setKeyValue(QVariant());
}

bool apFValidaTipoDocto(TConexaoBanco* cn, QLineEdit* tipo, TComboLookup* lista)
{
  if (!tipo->isEnabled() || tipo->text().trimmed().isEmpty()) return true;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select TIPODOCTO From TIPODOC Where TIPODOCTO = :PTipo"));
  q.ParamByName(QStringLiteral("PTipo")).setAsString(tipo->text().trimmed());
  q.Open();
  if (!q.Eof()) return true;
  // The lookup is emptied before the message so that it does not keep showing a type the field no
  // longer holds.
  lista->setKeyValue(QVariant());
  return pgRecusa(tipo, QStringLiteral("Tipo de documento não encontrado."), true);
}

bool apFLocalizaFornece(TDm2& dm, const QString& codigo)
{
  TConsulta& q = dm.Fornece();
  // Closed first so that the new code takes effect on reopening. It is left open on purpose,
  // because apNomeFornece reads from it.
  q.Close();
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

QString apNomeFornece(TDm2& dm)
{
  TConsulta& q = dm.Fornece();
  // A query that is closed or found nothing gives an empty name instead of reading a field without
  // a row.
  if (!q.Active() || q.IsEmpty()) return QString();
  const TCampo& nome = q.FieldByName(QStringLiteral("NOME"));
  return nome.IsNull() ? QString() : nome.AsString().trimmed();
}

bool apFConsultaFornecedor(TDm2& dm, QLineEdit* codigo, QLineEdit* nome)
{
  // "123" becomes "000123", and an empty field becomes "000000" and is looked up like any other
  // code. Text longer than six characters is not cut.
  codigo->setText(codigo->text().trimmed().rightJustified(6, QLatin1Char('0')));
  if (!apFLocalizaFornece(dm, codigo->text())) {
    nome->clear();
    return pgRecusa(codigo, QStringLiteral("Fornecedor não encontrado."), true);
  }
  nome->setText(apNomeFornece(dm));
  return true;
}

void apPreparaGrade(QTableWidget* grade, bool comNumeroAp)
{
  QStringList titulos{QString(), QStringLiteral("Filial"), QStringLiteral("Cód. Fornec."),
                      QStringLiteral("Nome Fornecedor")};
  // Widths run parallel to the titles, so a new column needs an entry in both lists at the same
  // place. There are eight columns, or nine with the AP number after the supplier name.
  QList<int> larguras{22, 40, 80, 220};
  if (comNumeroAp) {
    titulos << QStringLiteral("Cód. Autorização");
    larguras << 110;
  }
  titulos << QStringLiteral("Tipo") << QStringLiteral("Documento") << QStringLiteral("Valor")
          << QStringLiteral("Vencimento");
  larguras << 27 << 97 << 80 << 90;
  grade->setColumnCount(int(titulos.size()));
  grade->setHorizontalHeaderLabels(titulos);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->verticalHeader()->hide();
  for (int c = 0; c < larguras.size(); ++c) PLarguraColuna(grade, c, larguras[c]);
}

void apMostraLista(QTableWidget* grade, const TListaAp& lista, bool comNumeroAp)
{
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  // Remembered before the row count changes, since shrinking the grid can move the current row.
  const int atual = grade->currentRow();
  grade->setRowCount(int(lista.size()));
  for (int l = 0; l < lista.size(); ++l) {
    const TItemAp& i = lista.at(l);
    QStringList v{i.marcado() ? QStringLiteral("✔") : QString(), i.CodEmpresa.trimmed(), i.CodFornec.trimmed(),
                  i.NomeFornec.trimmed()};
    if (comNumeroAp) v << i.NumeroAp.trimmed();
    // Taken before type and document are appended, hence the + 2: 4 + 2 = 6 without the AP number,
    // 5 + 2 = 7 with it.
    const int colValor = int(v.size()) + 2;
    v << i.TipoDocto.trimmed() << i.CodDocto.trimmed() << br.toString(i.ValorDocto, 'f', 2)
      << i.DtVencimento.toString(apjFormatoData());
    for (int c = 0; c < v.size(); ++c) {
      auto* it = new QTableWidgetItem(v[c]);
      if (c == colValor) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The grid takes ownership of the item and deletes the one it replaces, so refilling does
      // not leak.
      grade->setItem(l, c, it);
    }
  }
  // No value cut in the font in use.
  PAlargaColunasAoConteudo(grade);
  if (atual >= 0 && atual < grade->rowCount()) grade->setCurrentCell(atual, 0);
}

bool apDataEmBranco(const QLineEdit* campo)
{
  QString t = campo->text();
  t.remove(QLatin1Char('/'));
  return t.trimmed().isEmpty();
}

// The pattern wants two-digit days and months: "05/03/2024" is read, "5/3/2024" is not, and
// "31/02/2024" gives an invalid date.
QDate apDataDe(const QLineEdit* campo) { return QDate::fromString(campo->text().trimmed(), apjFormatoData()); }

void apCompletaData(QLineEdit* campo)
{
  if (apDataEmBranco(campo)) return;
  const QString completa = pgCompletaData(campo->text());
  // Written only when it differs, because setText moves the cursor and clears the undo history.
  if (completa != campo->text()) campo->setText(completa);
}

bool apFValidaDataIni(QLineEdit* ini, QLineEdit* fim)
{
  // Completion comes first, so a shortened date is judged in its full form.
  apCompletaData(ini);
  if (!apDataDe(ini).isValid()) {
    if (!apDataEmBranco(ini)) return pgRecusa(ini, QStringLiteral("Data inválida."), true);
    ini->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  const QDate f = apDataDe(fim);
  // The comparison is left out while the end is blank or invalid; apFValidaDataFim repeats it from
  // the other side. Equal dates pass.
  if (f.isValid() && apDataDe(ini) > f)
    return pgRecusa(ini, QStringLiteral("Data inicial deverá ser menor que a data final."), true);
  return true;
}

bool apFValidaDataFim(QLineEdit* ini, QLineEdit* fim)
{
  apCompletaData(fim);
  const QDate i = apDataDe(ini), f = apDataDe(fim);
  if (i.isValid() && f.isValid()) {
    // The last argument is false here, so the end date stays for correction, while an invalid one
    // is cleared below.
    if (i > f) return pgRecusa(fim, QStringLiteral("Data final deverá ser maior que a data inicial."), false);
    return true;
  }
  if (apDataEmBranco(fim)) {
    fim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  // The end is valid and the start is not, so there is nothing to compare with yet.
  if (f.isValid()) return true;
  return pgRecusa(fim, QStringLiteral("Data inválida."), true);
}
