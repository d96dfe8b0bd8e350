/*
 * Lists the individual liquidation movements that match the filters and reverses the one picked in
 * the grid. BtPesquisarClick settles the dates and demands a filter, FLocalizaDocumentos checks
 * that a paid document exists, and only then does PProcQuery fill the grid. PEstorna reads what it
 * needs back from the current row, so the cell texts and the SITUACAO kept in the first cell are
 * the data it works on. Enter and double click on the grid both lead to PEstorna; Esc empties the
 * window first and closes it once it is empty. The field validations run when Enter leaves a
 * field, not during the search.
 */
#include "payables/liquidation/UMovEstLiq.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sistema/USistema.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/liquidation/UEstornoLiquidacao.h"
#include "registers/master/UFrmCadastro.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TMovEstLiq* MovEstLiq = nullptr;

namespace {

const QString kElSemDocumentos = QStringLiteral("Não existem documentos para esta seleção!");
const QString kElStatus = QStringLiteral("Duplo clique ou <ENTER> para selecionar/estornar uma liquidação");
// PProcQuery parses the date edits back with this same format, so the default dates written by the
// search must follow it.
const QString kElFormatoData = QStringLiteral("dd/MM/yyyy");

// Grid columns, in order.
enum TElColuna {
  // The order must match the header labels in montaTela and the list of values in PProcQuery,
  // which fills the cells by position. PEstorna reads the payable's key back through these
  // indexes.
  elColDocumento,
  elColTipoDoc,
  elColMovimento,
  elColVencimento,
  elColTipoMov,
  elColValor,
  elColJuros,
  elColDesconto,
  elColForma,
  elColDocPgto,
  elColBanco,
  elColConta,
  elColNumOrd,
  elColFornecedor,
  // Number of columns (14), since the enumeration starts at 0; it has to stay last.
  elColunas
};

// Null and blank fields both give an empty text. The trimming matters because PEstorna hands these
// texts on as key values.
QString elCampo(const TConsulta& q, const char* nome)
{
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

QString elDataCampo(const TConsulta& q, const char* nome)
{
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsDateTime().date().toString(kElFormatoData);
}

// Null counts as zero and shows as 0,00; 1234.5 shows as 1.234,50, in the Brazilian form whatever
// the system's locale is.
QString elValorCampo(const TConsulta& q, const char* nome)
{
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.IsNull() ? 0.0 : f.AsFloat(), 'f', 2);
}

// True for an edit without a typed date: an empty text and "__/__/____" both pass, while a single
// digit makes it false. A plain isEmpty would take leftover mask characters for a date.
bool elSoMascara(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// A tamanho of 0 leaves Qt's default length, as for the supplier name, which is filled by code.
// The parent given here owns the edit.
QLineEdit* elEdit(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (maiusculas) pgMaiusculas(e);
  return e;
}

} // namespace

// montaTela has to run before anything touches a control, because the control pointers have no
// initial value, and the type list needs both its combo and m_dmPag. MovEstLiq is set last, when
// the window is complete.
TMovEstLiq::TMovEstLiq(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("MovEstLiq"));
  setWindowTitle(QStringLiteral("Estorno de Liquidação"));
  m_dmPag = std::make_unique<TDmPag>();
  m_dm2 = std::make_unique<TDm2>();
  montaTela();
  pgEncheListaModulo(MostraTipoDoc, m_dmPag->TipoDoc(), "TIPODOCTO", "DESCTIPO", {}, "DESCTIPO");
  PCamposLimpa();
  MovEstLiq = this;
}

TMovEstLiq::~TMovEstLiq()
{
  // Compared first so that destroying an older window does not wipe the pointer to a newer one,
  // whose constructor has replaced it.
  if (MovEstLiq == this) MovEstLiq = nullptr;
}

// Read again on each call instead of being kept, so a search or a reversal uses the branch logged
// at that moment.
QString TMovEstLiq::filial() const { return EmpresaAtual; }

void TMovEstLiq::montaTela()
{
  auto* p = new QWidget(this);
  p->setObjectName(QStringLiteral("PainelFiltros"));
  CodFornec = elEdit(p, "CodFornec", 6, true);
  MostraFornec = elEdit(p, "MostraFornec", 0, false);
  MostraFornec->setEnabled(false);
  TipoDocto = elEdit(p, "TipoDocto", 2, true);
  MostraTipoDoc = new TComboLookup(p);
  MostraTipoDoc->setObjectName(QStringLiteral("MostraTipoDoc"));
  CodDocto = elEdit(p, "CodDocto", 15, true);
  DataIni = pgEditData(p, "DataIni");
  DataFim = pgEditData(p, "DataFim");
  BtPesquisar = pgBotao(p, QStringLiteral("&Localizar"), "BtPesquisar");
  BtPesquisar->setToolTip(QStringLiteral("Localiza liquidações do documento acima"));
  DescSituacao = new QLabel(p);
  DescSituacao->setObjectName(QStringLiteral("DescSituacao"));

  auto* g = new QGridLayout(p);
  auto rot = [p](const QString& t) { return new QLabel(t, p); };
  g->addWidget(rot(QStringLiteral("Fornecedor")), 0, 0);
  g->addWidget(CodFornec, 0, 1);
  g->addWidget(MostraFornec, 0, 2, 1, 3);
  g->addWidget(rot(QStringLiteral("Tipo de Doc.")), 1, 0);
  g->addWidget(TipoDocto, 1, 1);
  g->addWidget(MostraTipoDoc, 1, 2);
  g->addWidget(rot(QStringLiteral("Nº Documento")), 1, 3);
  g->addWidget(CodDocto, 1, 4);
  g->addWidget(rot(QStringLiteral("Período")), 2, 0);
  g->addWidget(DataIni, 2, 1);
  g->addWidget(rot(QStringLiteral("a")), 2, 2);
  g->addWidget(DataFim, 2, 3);
  g->addWidget(BtPesquisar, 2, 4);
  g->addWidget(rot(QStringLiteral("Situação")), 3, 0);
  g->addWidget(DescSituacao, 3, 1, 1, 3);

  DBGrid1 = new QTableWidget(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setColumnCount(elColunas);
  DBGrid1->setHorizontalHeaderLabels(
    {QStringLiteral("Documento"), QStringLiteral("Tipo Doc."), QStringLiteral("Movimento"), QStringLiteral("Vencimento"),
     QStringLiteral("Tipo Mov."), QStringLiteral("Valor"), QStringLiteral("Juros/Multa"), QStringLiteral("Desconto"),
     QStringLiteral("Forma Pgto."), QStringLiteral("Doc. Pgto."), QStringLiteral("Banco Pgto."),
     QStringLiteral("Conta Pgto."), QStringLiteral("Nº da Ordem"), QStringLiteral("Fornecedor")});
  pgPreparaGradeEscolha(DBGrid1);
  DBGrid1->setVisible(true);

  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  btnVideoTrei = new QToolButton(this);
  btnVideoTrei->setObjectName(QStringLiteral("btnVideoTrei"));
  btnVideoTrei->setText(QStringLiteral("?"));
  btnVideoTrei->setToolTip(QStringLiteral("Conheça o funcionamento desta rotina"));
  btnVideoTrei->setFocusPolicy(Qt::NoFocus);
  BarraStatus = new QStatusBar(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
  BarraStatus->setSizeGripEnabled(false);

  auto* hb = new QHBoxLayout;
  hb->addWidget(btnVideoTrei);
  hb->addStretch(1);
  hb->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addWidget(p);
  v->addWidget(DBGrid1, 1);
  v->addLayout(hb);
  v->addWidget(BarraStatus);
  resize(760, 420);

  QWidget* ordem[] = {CodFornec, TipoDocto, MostraTipoDoc, CodDocto, DataIni, DataFim, BtPesquisar, DBGrid1};
  // setTabOrder links two controls at a time, so the array is chained in pairs and its order is
  // the order of the Tab key.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  connect(BtPesquisar, &QPushButton::clicked, this, &TMovEstLiq::BtPesquisarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(btnVideoTrei, &QToolButton::clicked, this, &TMovEstLiq::btnVideoTreiClick);
  connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PEstorna(); });
  // This signal can also fire while the grid is being filled or emptied, when there is no current
  // row or no cell in it yet; PMostraSituacao returns early in those cases.
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { PMostraSituacao(); });
  pgLigaCodigoLista(this, TipoDocto, MostraTipoDoc, nullptr, [this] { focusNextChild(); });
}

void TMovEstLiq::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous events come from the window system, such as a restore after minimising, and must
  // not move a window the user has placed. The flag takes the helper's result, so a false lets the
  // next show try again.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

void TMovEstLiq::btnVideoTreiClick()
{
  try {
    // A missing address is no error: the button then does nothing. The text is read here as well
    // so that the message below can quote it.
    const QString url = FUrlVideoTreinamento(conexao(), QStringLiteral("ESTORPAG")).trimmed();
    if (url.isEmpty()) return;
    // Only a web address (http or https with a host) is handed to the desktop.
    if (!FAbreVideoTreinamento(conexao(), QStringLiteral("ESTORPAG")))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
  }
}

// Also run after a reversal and after a search without results. The label is cleared after the
// rows because emptying the grid can fire currentCellChanged, whose handler writes to it.
// m_ultimoNumEstorno is kept.
void TMovEstLiq::PCamposLimpa()
{
  for (QLineEdit* e : {CodFornec, MostraFornec, TipoDocto, CodDocto, DataIni, DataFim}) e->clear();
  MostraTipoDoc->setCurrentIndex(-1);
  DBGrid1->setRowCount(0);
  DescSituacao->clear();
  BarraStatus->clearMessage();
}

// An empty code is accepted, since the supplier is an optional filter, and opens the way to the
// supplier search instead of a refusal.
bool TMovEstLiq::FValidaFornecedor()
{
  const QString codigo = CodFornec->text().trimmed();
  if (codigo.isEmpty()) {
    MostraFornec->clear();
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    return true;
  }
  CodFornec->setText(FZeroEsquerda(codigo, 6));
  // The supplier query of the window's lookup module.
  const QString nome = pgNomeFornecedorModulo(m_dm2->Fornece(), CodFornec->text());
  // The query is asked, not the name, so a supplier stored with a blank name is not taken for a
  // missing one. This relies on the call above having just used the same query.
  if (m_dm2->Fornece().IsEmpty()) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado!"), true);
  }
  MostraFornec->setText(nome);
  return true;
}

// Empty is valid because the type is optional. An unknown type also resets the list, so that it
// does not go on showing the description of another code.
bool TMovEstLiq::FValidaTipoDocto()
{
  const QString tipo = TipoDocto->text().trimmed();
  if (tipo.isEmpty()) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select TIPODOCTO From TIPODOC Where TIPODOCTO = :TipoDocto"));
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipo);
  q.Open();
  if (q.IsEmpty()) {
    MostraTipoDoc->setCurrentIndex(-1);
    return pgRecusa(TipoDocto, QStringLiteral("Tipo de documento não cadastrado!"), true);
  }
  return true;
}

// Dates are completed and checked first, then the open ends get their defaults, then a filter is
// demanded, and only then are the documents searched. A refusal up to that point leaves the rows
// already listed in place.
void TMovEstLiq::BtPesquisarClick()
{
  BarraStatus->clearMessage();
  if (!CodFornec->text().trimmed().isEmpty()) CodFornec->setText(FZeroEsquerda(CodFornec->text().trimmed(), 6));
  for (QLineEdit* d : {DataIni, DataFim})
    if (!elSoMascara(d->text())) d->setText(pgCompletaData(d->text()));
  // The period check needs a final date; with only an initial date typed, that one is just tested
  // for being a real date.
  if (!elSoMascara(DataFim->text())) {
    if (!FValidaPeriodo(DataIni, DataFim, QStringLiteral("data inicial"), QStringLiteral("data final"),
                        QStringLiteral("Ini")) ||
        !FValidaPeriodo(DataIni, DataFim, QStringLiteral("data inicial"), QStringLiteral("data final"),
                        QStringLiteral("Fim")))
      return;
  } else if (!elSoMascara(DataIni->text()) && !QDate::fromString(DataIni->text(), kElFormatoData).isValid()) {
    pgRecusa(DataIni, QStringLiteral("Data inválida!"), true);
    return;
  }
  // Must come before the next line, which fills DataFim and would make this test false. With both
  // ends empty the period becomes 01/01/1901 to 01/01/2999; with only a start date, the start is
  // kept and the end becomes 01/01/2999.
  if (elSoMascara(DataIni->text()) && elSoMascara(DataFim->text())) DataIni->setText(QStringLiteral("01/01/1901"));
  if (elSoMascara(DataFim->text())) DataFim->setText(QStringLiteral("01/01/2999"));

  // The period alone is not accepted as a filter, since it would list the movements of the whole
  // branch.
  if (CodDocto->text().trimmed().isEmpty() && CodFornec->text().trimmed().isEmpty() &&
      TipoDocto->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(
      QStringLiteral("Necessário informar um dos filtros: fornecedor, tipo de doc. e ou nº documento!"));
    TMessageUtil::PFoco(CodFornec);
    return;
  }
  if (!FLocalizaDocumentos()) return;
  PProcQuery();
}

// The documents of the filters that something was paid on.
bool TMovEstLiq::FLocalizaDocumentos()
{
  // Looks at DOCUPAG only and does not apply the period, so a document can pass here and
  // PProcQuery may still find no movement for it.
  const QString tipo = TipoDocto->text().trimmed();
  const QString docto = CodDocto->text().trimmed();
  const QString fornec = CodFornec->text().trimmed();
  QString sql = QStringLiteral("Select SITUACAO, ORDEM From DOCUPAG Where CODEMPRESA = :CodEmpresa And "
                               "SITUACAO In ('2', '3')");
  if (!tipo.isEmpty()) sql += QStringLiteral(" And TIPODOCTO = :TipoDocto");
  if (!docto.isEmpty()) sql += QStringLiteral(" And CODDOCTO = :CodDocto");
  if (!fornec.isEmpty()) sql += QStringLiteral(" And CODFORNEC = :CodFornec");
  // Without both type and number several documents are likely, so the earliest due date comes
  // first; ORDEM and SITUACAO are read below from the first row.
  if (tipo.isEmpty() || docto.isEmpty()) sql += QStringLiteral(" Order By DT_VENCIMENTO");
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(filial());
  // Each bind repeats the test that added its clause, so the parameters set are exactly those
  // present in the text.
  if (!tipo.isEmpty()) q.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipo);
  if (!docto.isEmpty()) q.ParamByName(QStringLiteral("CodDocto")).setAsString(docto);
  if (!fornec.isEmpty()) q.ParamByName(QStringLiteral("CodFornec")).setAsString(fornec);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(kElSemDocumentos);
    PCamposLimpa();
    TMessageUtil::PFoco(CodFornec);
    return false;
  }
  // Only the number is cleared here, so the user can try another one with the same filters; the
  // empty result above clears them all.
  if (elCampo(q, "ORDEM") == QLatin1String("2")) {
    TMessageUtil::FAlerta(QStringLiteral("Movimentos incompatíveis!"));
    CodDocto->clear();
    TMessageUtil::PFoco(CodDocto);
    return false;
  }
  DescSituacao->setText(pgDescSituacao(elCampo(q, "SITUACAO")));
  return true;
}

// The liquidation movements of the filters that can still be reversed here.
void TMovEstLiq::PProcQuery()
{
  const QString tipo = TipoDocto->text().trimmed();
  const QString docto = CodDocto->text().trimmed();
  const QString fornec = CodFornec->text().trimmed();
  QString sql = QStringLiteral(
    "Select M.NUMORD, D.CODFORNEC, D.DT_VENCIMENTO, D.CODDOCTO, D.TIPODOCTO, M.VALORMOV, M.TIPOMOV, M.NUMORD2, "
    "M.DT_MOVIMENTO, M.JUROSMULTA, M.VALORDESC, M.CODFORMAPGTO, M.NUMDOCPGTO, M.CODBANCOPGTO, M.CODAGENPGTO, "
    "D.SITUACAO, M.CONTAPGTO, M.CONTACXA, M.ORDEMLIQPAGAR, D.DT_ENTRADA "
    "From MOVIPAG M Join DOCUPAG D On D.CODEMPRESA = M.CODEMPRESA And D.TIPODOCTO = M.TIPODOCTO And "
    "D.CODFORNEC = M.CODFORNEC And D.CODDOCTO = M.CODDOCTO "
    "Where M.CODEMPRESA = :CodEmpresa");
  if (!tipo.isEmpty()) sql += QStringLiteral(" And M.TIPODOCTO = :TipoDocto");
  if (!docto.isEmpty()) sql += QStringLiteral(" And M.CODDOCTO Like :CodDocto");
  if (!fornec.isEmpty()) sql += QStringLiteral(" And M.CODFORNEC = :CodFornec");
  // Leaves out movements that carry a batch number, those already marked ESTORNADO and types other
  // than 4 and 5. Null is tested separately because an SQL comparison with null is not true and
  // would drop the row.
  sql += QStringLiteral(" And M.DT_MOVIMENTO Between :DataIni And :DataFim "
                        "And (M.ORDEMLIQPAGAR Is Null Or M.ORDEMLIQPAGAR = 0) "
                        "And (M.ESTORNADO Is Null Or M.ESTORNADO <> 'S') And M.TIPOMOV In ('4', '5')");
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(filial());
  if (!tipo.isEmpty()) q.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipo);
  // The wildcards widen the list: 123 also brings 0123 and 1234. FLocalizaDocumentos compares the
  // number exactly, so a document with that very number has been found before this runs.
  if (!docto.isEmpty()) q.ParamByName(QStringLiteral("CodDocto")).setAsString(QLatin1Char('%') + docto + QLatin1Char('%'));
  if (!fornec.isEmpty()) q.ParamByName(QStringLiteral("CodFornec")).setAsString(fornec);
  q.ParamByName(QStringLiteral("DataIni"))
    .setAsDateTime(QDate::fromString(DataIni->text(), kElFormatoData).startOfDay());
  q.ParamByName(QStringLiteral("DataFim"))
    .setAsDateTime(QDate::fromString(DataFim->text(), kElFormatoData).startOfDay());
  q.Open();

  DBGrid1->setRowCount(0);
  for (; !q.Eof(); q.Next()) {
    const int l = DBGrid1->rowCount();
    DBGrid1->insertRow(l);
    // Same order as TElColuna, 14 values for 14 columns. A value out of place would make PEstorna
    // build a wrong key.
    const QStringList valores = {
      elCampo(q, "CODDOCTO"),       elCampo(q, "TIPODOCTO"),    elDataCampo(q, "DT_MOVIMENTO"),
      elDataCampo(q, "DT_VENCIMENTO"), elCampo(q, "TIPOMOV"),   elValorCampo(q, "VALORMOV"),
      elValorCampo(q, "JUROSMULTA"), elValorCampo(q, "VALORDESC"), elCampo(q, "CODFORMAPGTO"),
      elCampo(q, "NUMDOCPGTO"),     elCampo(q, "CODBANCOPGTO"), elCampo(q, "CONTAPGTO"),
      elCampo(q, "NUMORD"),         elCampo(q, "CODFORNEC")};
    for (int c = 0; c < valores.size(); ++c) {
      auto* item = new QTableWidgetItem(valores.at(c));
      if (c == elColValor || c == elColJuros || c == elColDesconto)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGrid1->setItem(l, c, item);
    }
    // SITUACAO has no column of its own; it travels in the first cell for PMostraSituacao and for
    // PEstorna, which passes it on as the situation the user saw.
    DBGrid1->item(l, elColDocumento)->setData(Qt::UserRole, elCampo(q, "SITUACAO"));
  }
  if (DBGrid1->rowCount() == 0) {
    TMessageUtil::FAlerta(kElSemDocumentos);
    PCamposLimpa();
    TMessageUtil::PFoco(CodFornec);
    return;
  }
  DBGrid1->setCurrentCell(0, 0);
  PMostraSituacao();
  TMessageUtil::PFoco(DBGrid1);
  BarraStatus->showMessage(kElStatus);
}

// Replaces the description set by FLocalizaDocumentos, which belongs to the first document found,
// with that of the selected row.
void TMovEstLiq::PMostraSituacao()
{
  const int l = DBGrid1->currentRow();
  if (l < 0 || !DBGrid1->item(l, elColDocumento)) return;
  DescSituacao->setText(pgDescSituacao(DBGrid1->item(l, elColDocumento)->data(Qt::UserRole).toString()));
}

// The key is taken from the row and not from the filters, which may be partial or may have been
// edited since the search.
void TMovEstLiq::PEstorna()
{
  const int l = DBGrid1->currentRow();
  if (l < 0 || !DBGrid1->item(l, elColDocumento)) return;
  const auto texto = [&](int c) { return DBGrid1->item(l, c)->text().trimmed(); };
  TEstornoLiquidacao e;
  e.CodEmpresa = filial();
  e.TipoDocto = texto(elColTipoDoc);
  e.CodDocto = texto(elColDocumento);
  e.CodFornec = texto(elColFornecedor);
  e.NumOrd = texto(elColNumOrd);
  e.TipoMov = texto(elColTipoMov);
  e.SituacaoVista = DBGrid1->item(l, elColDocumento)->data(Qt::UserRole).toString();

  // Asked before the confirmation, so that the user is not made to confirm something that is then
  // turned down; a non-empty text is the reason shown.
  const QString cruzamento = TEstornoLiquidacaoBO::FVerificaCruzamento(conexao(), e);
  if (!cruzamento.isEmpty()) {
    TMessageUtil::FInformacao(cruzamento);
    return;
  }
  BarraStatus->clearMessage();
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma estorno?"))) return;

  // A refusal returns from its handler with the list intact. Success and other errors both fall
  // through to the clearing below, so the rows on screen do not outlive an attempt.
  try {
    TEstornoLiquidacaoBO bo(TConexoesPrograma::get()->DbOrvalis());
    // Assigned only when FEstornar returns, so a refused or failed attempt leaves the previous
    // number.
    m_ultimoNumEstorno = bo.FEstornar(e);
    TMessageUtil::FInformacao(QStringLiteral("Estorno realizado com sucesso!"));
  } catch (const EEstornoRecusado& r) {
    // Nothing was written: the list stays as it is.
    TMessageUtil::FInformacao(r.mensagem());
    return;
  } catch (const EErro& erro) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante o estorno:\r\n") + erro.mensagem() +
                          QStringLiteral("\r\nO estorno não será feito."));
  }
  PCamposLimpa();
  TMessageUtil::PFoco(CodFornec);
}

// The first Esc clears whatever is typed or listed; with nothing left, the next one closes the
// window. Date edits holding only mask characters count as empty.
bool TMovEstLiq::FTeclaEsc()
{
  bool vazio = DBGrid1->rowCount() == 0;
  for (QLineEdit* e : {CodFornec, TipoDocto, CodDocto}) vazio = vazio && e->text().trimmed().isEmpty();
  for (QLineEdit* e : {DataIni, DataFim}) vazio = vazio && elSoMascara(e->text());
  if (vazio) {
    close();
    return true;
  }
  PCamposLimpa();
  TMessageUtil::PFoco(CodFornec);
  return true;
}

// The focused control is noted first because the base class may move the focus, and the checks
// below concern the field being left. A row is reversed only if the grid has rows; a refused field
// still counts as a handled key.
bool TMovEstLiq::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (pgNaGrade(DBGrid1, deixado) && DBGrid1->rowCount() > 0) {
    PEstorna();
    return true;
  }
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == CodFornec) FValidaFornecedor();
  else if (deixado == TipoDocto) FValidaTipoDocto();
  else if (deixado == DataIni || deixado == DataFim) {
    auto* d = static_cast<QLineEdit*>(deixado);
    if (!elSoMascara(d->text())) d->setText(pgCompletaData(d->text()));
  }
  return true;
}
