/*
 * Window that gives one new value to chosen open instalments of a supplier. The base class
 * supplies the supplier field, the grid and the marks, and this class fills in its hooks. The
 * window has two states: filters open with the list locked, or list open with the filters locked.
 * Selecting moves it to the second, clearing back to the first. Marks and the typed value feed the
 * totals, and saving sends the marked instalments to the maintenance object in one call.
 */
#include "payables/entry/UFAltVlrCm.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

// Points to the window created last; the constructor sets it and the destructor clears it.
TFAltVlrCm* FAltVlrCm = nullptr;

namespace {

// The new value is the sixth heading of cabecalhos, so index 6 allows for one grid column ahead of
// those headings. Adding or moving a heading means changing this too.
constexpr int avColNovoValor = 6;

// A field holding only separators, such as "  /  /    ", counts as empty.
bool avSemDigito(const QString& t)
{
  for (QChar c : t)
    if (c.isDigit()) return false;
  return true;
}

// Text without digits gives the default. Anything else is completed and parsed, and text that is
// no date gives an invalid QDate, which the caller has to test.
QDate avData(const QString& texto, const QDate& padrao)
{
  if (avSemDigito(texto)) return padrao;
  const QDate d = QDate::fromString(pgCompletaData(texto), QStringLiteral("dd/MM/yyyy"));
  return d;
}

} // namespace

TFAltVlrCm::TFAltVlrCm(QWidget* pai)
  : TFParcelasFornecedor(QString::fromLatin1(kChaveAcesso), QStringLiteral("Alteração de Valores de Parcela"), pai)
{
  DtEmiIni = pgEditData(m_painelFiltros, "DtEmiIni");
  DtEmiFim = pgEditData(m_painelFiltros, "DtEmiFim");
  auto* ordem = new QGroupBox(QStringLiteral("Ordenar por"), m_painelFiltros);
  ordem->setObjectName(QStringLiteral("RgOrdem"));
  RgOrdemEmissao = new QRadioButton(QStringLiteral("Dt. Emissão"), ordem);
  RgOrdemEmissao->setObjectName(QStringLiteral("RgOrdemEmissao"));
  RgOrdemVencimento = new QRadioButton(QStringLiteral("Dt. Vencimento"), ordem);
  RgOrdemVencimento->setObjectName(QStringLiteral("RgOrdemVencimento"));
  RgOrdemEmissao->setChecked(true);
  auto* ho = new QHBoxLayout(ordem);
  ho->addWidget(RgOrdemEmissao);
  ho->addWidget(RgOrdemVencimento);
  InicioDoc = new QLineEdit(m_painelFiltros);
  InicioDoc->setObjectName(QStringLiteral("InicioDoc"));
  InicioDoc->setMaxLength(12);
  pgMaiusculas(InicioDoc);
  m_layoutFiltros->addWidget(new QLabel(QStringLiteral("Emitidos de"), m_painelFiltros), 1, 0);
  m_layoutFiltros->addWidget(DtEmiIni, 1, 1);
  m_layoutFiltros->addWidget(new QLabel(QStringLiteral("até"), m_painelFiltros), 1, 2);
  m_layoutFiltros->addWidget(DtEmiFim, 1, 3);
  m_layoutFiltros->addWidget(ordem, 1, 4);
  m_layoutFiltros->addWidget(new QLabel(QStringLiteral("Documentos iniciados por"), m_painelFiltros), 2, 0);
  m_layoutFiltros->addWidget(InicioDoc, 2, 1);
  m_layoutFiltros->addWidget(BtSelecao, 2, 4);

  BtAcao = pgBotao(this, QStringLiteral("&Gravar Valores"), "BtGravar");
  auto* g = new QGridLayout(m_painelTotais);
  QtParcelas = new TNumEdit(m_painelTotais);
  QtParcelas->setObjectName(QStringLiteral("QtParcelas"));
  QtParcelas->setDecimals(0);
  QtParcelas->setReadOnly(true);
  VrParcelas = pgValor(m_painelTotais, "VrParcelas");
  VrParcelas->setReadOnly(true);
  NovoValor = pgValor(m_painelTotais, "NovoValor");
  NovoTotal = pgValor(m_painelTotais, "NovoTotal");
  NovoTotal->setReadOnly(true);
  g->addWidget(new QLabel(QStringLiteral("Qt. de Parcelas"), m_painelTotais), 0, 0);
  g->addWidget(QtParcelas, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Total das Parcelas"), m_painelTotais), 0, 2);
  g->addWidget(VrParcelas, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Novo Valor"), m_painelTotais), 1, 0);
  g->addWidget(NovoValor, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Total Atualizado"), m_painelTotais), 1, 2);
  g->addWidget(NovoTotal, 1, 3);
  g->addWidget(BtAcao, 1, 4);
  connect(BtAcao, &QPushButton::clicked, this, &TFAltVlrCm::BtGravarClick);
  // Clearing must wait until the controls exist, since aposLimpar writes to the date fields and
  // NovoValor and shows the totals panel.
  BtLimparClick();
  FAltVlrCm = this;
}

TFAltVlrCm::~TFAltVlrCm()
{
  // The test keeps an older window from clearing the pointer of a newer one.
  if (FAltVlrCm == this) FAltVlrCm = nullptr;
}

QStringList TFAltVlrCm::cabecalhos() const
{
  // The order must match the row texts built in PProcessaDados. Right-justifying pads the titles
  // of the amounts: "Valor" gets ten spaces in front to reach 15.
  return {QStringLiteral("Documento"), QStringLiteral("TD."), QStringLiteral("Dt.Emissão"), QStringLiteral("Dt.Vencimento"),
          QStringLiteral("Valor").rightJustified(15), QStringLiteral("Novo Valor").rightJustified(15)};
}

QString TFAltVlrCm::mensagemVazia() const
{
  return QStringLiteral("Não existem parcelas deste fornecedor no período selecionado!");
}

// Fills `linhas` with the instalments and returns their display texts, one row for each and in the
// same order, because aposMarcas uses one index for both. An invalid date leaves both empty.
QList<QStringList> TFAltVlrCm::PProcessaDados(QList<TParcelaManutencao>& linhas)
{
  // The widest period is written into the empty fields, so the user sees the dates the query
  // really uses.
  if (avSemDigito(DtEmiIni->text())) DtEmiIni->setText(QStringLiteral("01/01/1950"));
  if (avSemDigito(DtEmiFim->text())) DtEmiFim->setText(QStringLiteral("31/12/2999"));
  const QDate ini = avData(DtEmiIni->text(), QDate(1950, 1, 1));
  const QDate fim = avData(DtEmiFim->text(), QDate(2999, 12, 31));
  QList<QStringList> r;
  if (!ini.isValid() || !fim.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inválida."));
    return r;
  }
  const QString fornec = CodFornecedor->text().trimmed();
  const QString inicio = InicioDoc->text().trimmed().toUpper();
  TConsulta q(conexao());
  // The amount listed is what is still open: 1000 less a discount of 50 and 200 paid gives 750.
  // COALESCE is needed because a single null would make the whole result null.
  QString sql = QStringLiteral(
    "SELECT CODDOCTO, TIPODOCTO, DT_VENCIMENTO, "
    "COALESCE(VALORDOCTO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORPAGO, 0) AS VLRDOCTO, CODEMPRESA, DT_EMISSAO "
    "FROM DOCUPAG WHERE CODFORNEC = :PCODFORNEC AND CODEMPRESA = :PCODEMPRESA AND SITUACAO = '1' "
    "AND DT_EMISSAO BETWEEN :PDATA1 AND :PDATA2");
  // The beginning is compared as a bound text of its own length.
  if (!inicio.isEmpty()) sql += QStringLiteral(" AND SUBSTRING(CODDOCTO FROM 1 FOR %1) = :PINICIODOC").arg(inicio.size());
  sql += RgOrdemVencimento->isChecked() ? QStringLiteral(" ORDER BY DT_VENCIMENTO") : QStringLiteral(" ORDER BY DT_EMISSAO");
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(fornec);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(EmpresaAtual);
  q.ParamByName(QStringLiteral("PDATA1")).setAsDateTime(QDateTime(ini, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDATA2")).setAsDateTime(QDateTime(fim, QTime(0, 0)));
  // This parameter exists only when its condition was added, so both use the same test. "AB1"
  // compares the first three characters of the document.
  if (!inicio.isEmpty()) q.ParamByName(QStringLiteral("PINICIODOC")).setAsString(inicio);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TParcelaManutencao p;
    p.CodEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    p.CodFornec = fornec;
    p.TipoDocto = q.FieldByName(QStringLiteral("TIPODOCTO")).AsString();
    p.CodDocto = q.FieldByName(QStringLiteral("CODDOCTO")).AsString();
    p.ValorAberto = q.FieldByName(QStringLiteral("VLRDOCTO")).AsFloat();
    p.DtEmissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
    p.DtVencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
    linhas << p;
    // Only the display texts are trimmed; the instalment keeps the document and type as read from
    // the database.
    r << QStringList{p.CodDocto.trimmed(), p.TipoDocto.trimmed(), p.DtEmissao.toString(QStringLiteral("dd/MM/yyyy")),
                     p.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")), formataValor(p.ValorAberto),
                     formataValor(0)};
  }
  return r;
}

// Recomputes the new-value column and the totals. Each marked row gets the full new value, not a
// share: three marks with 100 give a total of 300. The Enter key and the save button call it as
// well, to carry a freshly typed value into the rows.
void TFAltVlrCm::aposMarcas()
{
  const double novo = NovoValor->Value();
  double total = 0;
  for (int i = 0; i < linhas().size(); ++i) {
    QTableWidgetItem* item = grade()->item(i, avColNovoValor);
    // A cell without an item is skipped and adds nothing to the new total.
    if (!item) continue;
    if (marcada(i)) {
      item->setText(formataValor(novo));
      total += novo;
    } else {
      item->setText(formataValor(0));
    }
  }
  QtParcelas->setValue(marcadas());
  VrParcelas->setValue(totalMarcado());
  NovoTotal->setValue(total);
}

// True opens the filters and locks the grid and the new value; false does the reverse. The filters
// thus cannot change while a list made from them is on screen.
void TFAltVlrCm::habilitaSelecao(bool sim)
{
  for (QWidget* w : {static_cast<QWidget*>(DtEmiIni), static_cast<QWidget*>(DtEmiFim), static_cast<QWidget*>(InicioDoc),
                     static_cast<QWidget*>(RgOrdemEmissao), static_cast<QWidget*>(RgOrdemVencimento)})
    w->setEnabled(sim);
  grade()->setEnabled(!sim);
  // The totals stay in sight; the new value is typed only for a list.
  m_painelTotais->setVisible(true);
  NovoValor->setEnabled(!sim);
}

void TFAltVlrCm::aposLimpar()
{
  DtEmiIni->clear();
  DtEmiFim->clear();
  InicioDoc->clear();
  NovoValor->setValue(0);
  habilitaSelecao(true);
}

void TFAltVlrCm::aposSelecao() { habilitaSelecao(false); }

// A known supplier leads on to the period; with no supplier chosen, Enter
// leads to Select.
void TFAltVlrCm::aposFornecedorValido(bool comEnter)
{
  // When the focus is already on Select, it is left there so that the user's move to the button is
  // not undone.
  if (BtSelecao->hasFocus()) return;
  if (!CodFornecedor->text().trimmed().isEmpty() || !comEnter) DtEmiIni->setFocus();
  else BtSelecao->setFocus();
}

// Returns true when the key has been dealt with here; other fields are left to the base class.
bool TFAltVlrCm::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (f == NovoValor) {
    // Only a negative value is stopped here. Zero passes and is refused on saving.
    if (NovoValor->Value() < 0) {
      TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                            QStringLiteral("Valor para alteração inválido!"));
      NovoValor->setValue(0);
      TMessageUtil::PFoco(NovoValor);
      return true;
    }
    aposMarcas();
    BtAcao->setFocus();
    return true;
  }
  // Dates are only filled in and completed here. The function does not return, so the key still
  // reaches the base class.
  if (f == DtEmiIni || f == DtEmiFim) {
    auto* d = static_cast<QLineEdit*>(f);
    if (avSemDigito(d->text())) d->setText(f == DtEmiIni ? QStringLiteral("01/01/1950") : QStringLiteral("31/12/2999"));
    d->setText(pgCompletaData(d->text()));
  }
  if (f == InicioDoc) {
    InicioDoc->setText(InicioDoc->text().toUpper());
    BtSelecao->setFocus();
    return true;
  }
  return TFParcelasFornecedor::FTeclaEnter();
}

void TFAltVlrCm::BtGravarClick()
{
  const double novo = NovoValor->Value();
  // The limit is 1, so 0.99 is refused as 0 is. The refusal also clears the window, and the list
  // has to be selected again.
  if (novo < 1) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"),
                          QStringLiteral("Alteração inválida. Novo valor não pode ser zero."));
    BtLimparClick();
    return;
  }
  // Brings the grid and totals up to date with the typed value before the user is asked to
  // confirm.
  aposMarcas();
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma a alteração dos valores para as parcelas selecionadas?"))) {
    BtLimparClick();
    return;
  }
  QList<TParcelaManutencao> aGravar;
  // Marked instalments with nothing left open, at zero or below, are left out of the writing.
  for (const TParcelaManutencao& p : parcelasMarcadas())
    if (p.ValorAberto > 0) aGravar << p;
  // With no row to write the run ends as a successful one does.
  try {
    if (!aGravar.isEmpty()) TManutencaoParcelasBO::FAlterarValores(conexao(), aGravar, novo);
  } catch (const EManutencaoParcelas& erro) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("Ocorreu erro na alteração das parcelas:\r\nMotivo: ") + erro.motivo());
    // After an error the window is not cleared, so the list, the marks and the typed value remain
    // for another try.
    return;
  }
  TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                        QStringLiteral("As parcelas foram alteradas com sucesso!"));
  BtLimparClick();
}
