// "Fotos", "Empréstimo", "Cartão/Convênio", "O.S's", "Depósitos bancários"
// and "Dinheiro".
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/datas/UDatas.h"
#include "core/mensagens/UMessageUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>

namespace {

// The loan and service-order tables use this mask, the deposit and cash tables use the one below.
// A mask concerns display only, so the values in the tables stay numeric.
const char* const kMascaraValorDivHist = "#,##0.00";
const char* const kMascaraDepositoDivHist = "###,###,###,##0.00";

// The texts of the service orders' status codes.
const char* const kStatusOsDivHist[] = {"Em Orçamento",
                                        "Aguardando aprovação orçamento",
                                        "Aguardando início",
                                        "Aguardando alocar mão de obra",
                                        "Em execução",
                                        "Paralizada",
                                        "Orçamento cancelado",
                                        "Orçamento com validade vencida",
                                        "Orçamento recusado",
                                        "O.S. Faturada",
                                        "O.S. Fechada (Aguardando faturamento)",
                                        "O.S. Cancelada"};

// Tells a filled date edit from an untouched one. Under the input mask an untouched edit still
// returns its separators, "//", from text(), so isEmpty() would never be true. A single digit
// typed is enough to count as filled, so a true result doesn't mean the date is complete.
bool temDigitoDivHist(const QString& texto)
{
  for (QChar c : texto)
    if (c.isDigit()) return true;
  return false;
}

// Gives an invalid QDate when the text isn't a full existing date, for instance "31/02/2024" or a
// half-typed one. PSaidaDataEmprestimo relies on this and tests isValid() before it compares two
// dates.
QDate dataDoEditDivHist(const QLineEdit* edit)
{
  return QDate::fromString(edit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Gives one mask to several fields. The fields must already exist in the table, so callers run
// this after declaring them by hand or after loading a query.
void mascarasDivHist(TDadosMemoria* dados, std::initializer_list<const char*> campos, const char* mascara)
{
  for (const char* c : campos) dados->setMascara(QLatin1String(c), QLatin1String(mascara));
}

// The rows of several queries appended to an in-memory table whose fields
// take the queries' columns in order; a row already listed is not repeated
// (the sources are one union). The display is frozen meanwhile. A failure
// empties the table and shows the message that begins with `erro`.
void carregaFontesDivHist(TGradeDados* grade, TDadosMemoria* dados, const QString& codCliente,
                          std::initializer_list<const char*> fontes, const QString& erro)
{
  // Painting and the cursor are switched here and switched back after the catch blocks. There is
  // no return in between, and one must not be added, because the grid would stay frozen and the
  // wait cursor would remain on its stack.
  grade->setUpdatesEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The rows of the client shown before go first, since the loop below only appends.
  dados->limpa();
  // A failure is kept as text and shown at the very end, so the message box appears with the
  // normal cursor and a repainted grid behind it.
  QString falha;
  try {
    // The set lives outside the loop over the sources, so it drops a row repeated by a later query
    // as well as one repeated within the same query, as UNION does in SQL.
    QSet<QString> listadas;
    for (const char* sql : fontes) {
      // Each source gets its own query object and the one parameter PCODCLIENTE. A new source must
      // therefore name that parameter and return as many columns as the others, in the same order.
      TConsulta q(TConexoesPrograma::get()->CnOrvalis());
      q.setSQL(QLatin1String(sql));
      q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
      for (q.Open(); !q.Eof(); q.Next()) {
        QList<QVariant> valores;
        QStringList chave;
        // Values are taken by position and not by name, which is why the queries may leave
        // computed columns without an alias. Swapping two columns in a SELECT would put the values
        // under the wrong titles.
        for (int i = 0; i < q.FieldCount(); ++i) {
          const QVariant v = q.valor(i);
          // A null becomes the character 1 in the key, so a row with a null and a row with an
          // empty text count as different. The value stored in the table is still the null itself.
          chave << (v.isNull() ? QStringLiteral("\x01") : v.toString());
          valores << v;
        }
        // Joining with a NUL character keeps the column borders in the key. Joined plainly, the
        // pairs "1", "23" and "12", "3" would both give "123" and the second row would be lost.
        const QString linha = chave.join(QChar(0));
        if (listadas.contains(linha)) continue;
        listadas.insert(linha);
        dados->adicionaValores(valores);
      }
    }
  } catch (const EErro& e) {
    // A later source may fail after earlier ones have added rows. Clearing here keeps a partial
    // list from being taken for the complete one.
    dados->limpa();
    falha = e.mensagem();
  } catch (const std::exception& e) {
    dados->limpa();
    falha = QString::fromUtf8(e.what());
  }
  // The first row becomes current only if there is one; after a failure or for a client without
  // movements the table is empty and this is skipped.
  if (!dados->IsEmpty()) grade->setRegistroAtual(0);
  QApplication::restoreOverrideCursor();
  grade->setUpdatesEnabled(true);
  if (!falha.isEmpty()) TMessageUtil::FErro(erro + falha);
}

} // namespace

// Builds the controls and in-memory tables of six pages. The pages themselves must exist already,
// and this must run before any of the loading methods below, because they use these pointers
// without testing them. Every widget and table gets a Qt parent, directly or through its layout,
// which deletes it.
void TFHistoricoCli::PCriaAbasDiversas()
{
  // ---- "Fotos" ----
  auto* layoutFotos = new QVBoxLayout(PageFotos);
  Imagem = new QLabel(PageFotos);
  Imagem->setObjectName(QStringLiteral("Imagem"));
  Imagem->setAlignment(Qt::AlignCenter);
  // PCarregaImagem scales the photo to the size this label has at that moment, so the minimum also
  // keeps a photo from shrinking to nothing in a small window.
  Imagem->setMinimumSize(200, 150);
  Imagem->setStyleSheet(QStringLiteral("background-color: black;"));
  layoutFotos->addWidget(Imagem, 1);
  auto* botoesFotos = new QHBoxLayout;
  BtAnterior = new QPushButton(QStringLiteral("<"), PageFotos);
  BtAnterior->setObjectName(QStringLiteral("BtAnterior"));
  BtAnterior->setToolTip(QStringLiteral("Anterior"));
  BtProximo = new QPushButton(QStringLiteral(">"), PageFotos);
  BtProximo->setObjectName(QStringLiteral("BtProximo"));
  BtProximo->setToolTip(QString::fromUtf8("Próximo"));
  botoesFotos->addStretch(1);
  botoesFotos->addWidget(BtAnterior);
  botoesFotos->addWidget(BtProximo);
  botoesFotos->addStretch(1);
  layoutFotos->addLayout(botoesFotos);
  connect(BtAnterior, &QPushButton::clicked, this, &TFHistoricoCli::BtAnteriorClick);
  connect(BtProximo, &QPushButton::clicked, this, &TFHistoricoCli::BtProximoClick);

  // ---- "Empréstimo" ----
  auto* layoutEmp = new QVBoxLayout(PageEmprestimo);
  auto* filtros = new QHBoxLayout;
  auto* periodo = new QGroupBox(QString::fromUtf8("Período"), PageEmprestimo);
  auto* layoutPeriodo = new QHBoxLayout(periodo);
  DataIni = new QLineEdit(periodo);
  DataIni->setObjectName(QStringLiteral("DataIni"));
  DataFim = new QLineEdit(periodo);
  DataFim->setObjectName(QStringLiteral("DataFim"));
  // Both edits share the mask with "_" as the blank character. text() leaves blanks out while
  // displayText() keeps them, a difference the date methods below depend on.
  for (QLineEdit* e : {DataIni, DataFim}) {
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(90);
  }
  layoutPeriodo->addWidget(DataIni);
  layoutPeriodo->addWidget(new QLabel(QStringLiteral("a"), periodo));
  layoutPeriodo->addWidget(DataFim);
  filtros->addWidget(periodo);
  auto* tipo = new QGroupBox(QStringLiteral("Tipo"), PageEmprestimo);
  auto* layoutTipo = new QHBoxLayout(tipo);
  TipoEmpEmprestimo = new QRadioButton(QString::fromUtf8("Empréstimo"), tipo);
  TipoEmpDevolucao = new QRadioButton(QString::fromUtf8("Devolução"), tipo);
  TipoEmpTodos = new QRadioButton(QStringLiteral("Todos"), tipo);
  TipoEmpTodos->setChecked(true);
  for (QRadioButton* r : {TipoEmpEmprestimo, TipoEmpDevolucao, TipoEmpTodos}) layoutTipo->addWidget(r);
  filtros->addWidget(tipo);
  btPesquisa = new QPushButton(QStringLiteral("Pesquisar"), PageEmprestimo);
  btPesquisa->setObjectName(QStringLiteral("btPesquisa"));
  filtros->addWidget(btPesquisa);
  filtros->addStretch(1);
  layoutEmp->addLayout(filtros);
  // No fields are declared here, unlike in the deposit and cash tables: PMontaEmprestimos fills
  // this table from its query. The grid's columns refer to fields by name, so their order may
  // differ from that of the SELECT.
  QEmprestimo = new TDadosMemoria(this);
  GridEmprestimo = FNovaGradeHistCli(PageEmprestimo, "GridEmprestimo", QEmprestimo);
  PColunasHistCli(GridEmprestimo, {{"CODEMPRESTIMO", "Empréstimo", 80},
                                   {"CODDEVOLUCAO", "Devolução", 80},
                                   {"TIPOEMPRESTIMO", "Tipo", 40},
                                   {"DT_EMPRESTIMO", "Data", 80},
                                   {"CODPROD", "Cód Prod.", 70},
                                   {"DESCRICAO", "Produto", 250},
                                   {"PRECOUNIT", "Preço", 80},
                                   {"QUANTIDADE", "Quantidade ", 80},
                                   {"TOTAL", "Total ", 90}});
  layoutEmp->addWidget(GridEmprestimo, 1);
  connect(btPesquisa, &QPushButton::clicked, this, &TFHistoricoCli::btPesquisaClick);
  // The dates are checked when the focus leaves the edit and not at each key, so a half-typed date
  // isn't refused while the user is still writing it.
  new TGanchoEventoHistCli(DataIni, QEvent::FocusOut, [this](QEvent*) {
    DataIniExit();
    return false;
  });
  new TGanchoEventoHistCli(DataFim, QEvent::FocusOut, [this](QEvent*) {
    DataFimExit();
    return false;
  });

  // ---- "Cartão/Convênio" ----
  auto* layoutConv = new QVBoxLayout(PageCartConv);
  // The column names below must match those selected in PMontaCartaoConvenio, which loads this
  // table.
  QCartConv = new TDadosMemoria(this);
  GridCartConv = FNovaGradeHistCli(PageCartConv, "GridCartConv", QCartConv);
  PColunasHistCli(GridCartConv, {{"CODEMPRESA", "Empresa", 60},
                                 {"TIPOPEDIDO", "Tipo do Pedido", 90},
                                 {"CODPEDIDO", "Código do Pedido", 100},
                                 {"DATAPEDIDO", "Data do Pedido", 90},
                                 {"NOME", "Nome do Convênio", 250},
                                 {"VALOR", "Valor do Convênio", 110}});
  layoutConv->addWidget(GridCartConv);

  // ---- "O.S's" ----
  auto* layoutOs = new QVBoxLayout(PageOS);
  auto* opcoesOs = new QHBoxLayout;
  // Both boxes start unmarked, so cancelled orders and expired quotes are left out until the user
  // asks for them. cbOsCanc also changes which requisitions PMontaPecasOS lists.
  cbOsCanc = new QCheckBox(QStringLiteral("Exibir O.S.'s cancelados"), PageOS);
  cbOsCanc->setObjectName(QStringLiteral("cbOsCanc"));
  cbOrcVenc = new QCheckBox(QStringLiteral("Exibir orçamentos com validade vencida"), PageOS);
  cbOrcVenc->setObjectName(QStringLiteral("cbOrcVenc"));
  opcoesOs->addWidget(cbOsCanc);
  opcoesOs->addWidget(cbOrcVenc);
  opcoesOs->addStretch(1);
  layoutOs->addLayout(opcoesOs);
  QOrdemServico = new TDadosMemoria(this);
  GridOs = FNovaGradeHistCli(PageOS, "GridOs", QOrdemServico);
  PColunasHistCli(GridOs, {{"CODEMPRESA", "Emp.", 40},
                           {"IDOS_OSCABECALHO", "Nro. O.S.", 70},
                           {"DATAABERTURAOS", "Dt. Abertura", 80},
                           {"STATUSOS", "Status", 200},
                           {"VALORPECAS", "Total Peças", 90},
                           {"TOTALSERVICOS", "Total Serviços", 90},
                           {"VALORDESLOCAMENTO", "Vlr. Deslocamento", 100},
                           {"VALORDESCONTO", "Vlr. Desconto", 90},
                           {"VALOROS", "Vlr. O.S.", 90},
                           {"CODPEDIDO", "Nro. Pedido", 80}});
  layoutOs->addWidget(GridOs, 1);
  // The inner tabs show the details of the order that is current in GridOs. PMontaServicosOS and
  // PMontaPecasOS fill one each.
  PageItensOS = new QTabWidget(PageOS);
  PageItensOS->setObjectName(QStringLiteral("PageItensOS"));
  QServicosOS = new TDadosMemoria(this);
  GridServicos = FNovaGradeHistCli(PageItensOS, "GridServicos", QServicosOS);
  PColunasHistCli(GridServicos, {{"CODPROD", "Código", 70},
                                 {"DESCRICAO", "Descrição", 250},
                                 {"QUANTIDADE", "Qtde.", 60},
                                 {"TEMPOPADRAO", "Tempo", 60},
                                 {"PRECOALTERADO", "Preço Unit.", 80},
                                 {"PRECOTOTAL", "Preço Total", 80},
                                 {"VALORDESCONTO", "Vlr. Desconto", 80},
                                 {"TOTALLIQUIDO", "Total", 80}});
  PageItensOS->addTab(GridServicos, QString::fromUtf8("Serviços"));
  QPecasOS = new TDadosMemoria(this);
  GridPecas = FNovaGradeHistCli(PageItensOS, "GridPecas", QPecasOS);
  PColunasHistCli(GridPecas, {{"CODIGO", "Código", 90},
                              {"DESCRICAO", "Descrição", 250},
                              {"QTDEREQUISITADA", "Qtde.", 60},
                              {"PRECOALTERADO", "Preço Unit.", 80},
                              {"PRECOTOTAL", "Preço Total", 80},
                              {"VALORDESCONTO", "Vlr. Desconto", 80},
                              {"TOTALLIQUIDO", "Total", 80}});
  PageItensOS->addTab(GridPecas, QString::fromUtf8("Peças"));
  layoutOs->addWidget(PageItensOS, 1);
  // clicked is emitted by the user's action and not by setChecked(), so code that changes a box
  // must call PMontaOrdensServico itself to refresh the list.
  connect(cbOsCanc, &QCheckBox::clicked, this, &TFHistoricoCli::PMontaOrdensServico);
  connect(cbOrcVenc, &QCheckBox::clicked, this, &TFHistoricoCli::PMontaOrdensServico);
  // The connection is made to the selection model the grid has now, so it must come after the grid
  // is created with its table. Qt gives a view a new selection model when its model is replaced,
  // and this connection would not follow it.
  connect(GridOs->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    PMontaServicosOS();
    PMontaPecasOS();
  });

  // ---- "Depósitos bancários": numbers and dates kept as such, shown formatted ----
  // (so that a click on a title orders amounts and dates by value, not by text)
  auto* layoutDep = new QVBoxLayout(pgDepositos);
  cdsDepositos = new TDadosMemoria(this);
  // Fields are declared in the exact order of the columns selected in PMontaDepositos: company,
  // type, number, date, amount, bank, branch, account. carregaFontesDivHist fills them by
  // position, so both lists must change together.
  for (const char* c : {"EMPRESA", "TIPODOC", "NUMDOC"}) cdsDepositos->adicionaCampo(QLatin1String(c), TTipoCampo::ftString, 20);
  cdsDepositos->adicionaCampo(QStringLiteral("DATA"), TTipoCampo::ftDateTime);
  cdsDepositos->adicionaCampo(QStringLiteral("DEPOSITO"), TTipoCampo::ftFloat);
  for (const char* c : {"CODBANCO", "CODAGEN", "CONTA"}) cdsDepositos->adicionaCampo(QLatin1String(c), TTipoCampo::ftString, 20);
  // The mask is set once, since these fields are declared by hand and carregaFontesDivHist only
  // empties and refills the rows.
  mascarasDivHist(cdsDepositos, {"DEPOSITO"}, kMascaraDepositoDivHist);
  dbgDepositos = FNovaGradeHistCli(pgDepositos, "dbgDepositos", cdsDepositos);
  new TTituloOrdenaHistCli(dbgDepositos);
  PColunasHistCli(dbgDepositos, {{"EMPRESA", "Cod. empresa", 80},
                                 {"DATA", "Data movimento", 100},
                                 {"TIPODOC", "Tipo Doc.", 60},
                                 {"NUMDOC", "Núm. documento", 110},
                                 {"DEPOSITO", "Valor depósito", 110},
                                 {"CODBANCO", "Cod. banco", 70},
                                 {"CODAGEN", "Cod. agência", 80},
                                 {"CONTA", "Conta", 100}});
  layoutDep->addWidget(dbgDepositos);

  // ---- "Dinheiro" ----
  auto* layoutDin = new QVBoxLayout(pgMovDinheiro);
  cdsDinheiro = new TDadosMemoria(this);
  // As with the deposits, the declaration order follows the SELECT columns of PMontaDinheiro:
  // three texts, the date, then total, cash, change and credit.
  for (const char* c : {"CODEMPRESA", "TIPODOC", "NUMDOC"}) cdsDinheiro->adicionaCampo(QLatin1String(c), TTipoCampo::ftString, 20);
  cdsDinheiro->adicionaCampo(QStringLiteral("DATA"), TTipoCampo::ftDateTime);
  for (const char* c : {"TOTALVENDA", "VLRDINHEIRO", "VLRTROCO", "CREDITO"})
    cdsDinheiro->adicionaCampo(QLatin1String(c), TTipoCampo::ftFloat);
  mascarasDivHist(cdsDinheiro, {"TOTALVENDA", "VLRDINHEIRO", "VLRTROCO", "CREDITO"}, kMascaraDepositoDivHist);
  dbgMovDinheiro = FNovaGradeHistCli(pgMovDinheiro, "dbgMovDinheiro", cdsDinheiro);
  new TTituloOrdenaHistCli(dbgMovDinheiro);
  PColunasHistCli(dbgMovDinheiro, {{"CODEMPRESA", "Cod. empresa", 80},
                                   {"TIPODOC", "Tipo Doc.", 60},
                                   {"NUMDOC", "Núm. documento", 110},
                                   {"DATA", "Dt. movimento", 100},
                                   {"TOTALVENDA", "Valor total", 100},
                                   {"VLRDINHEIRO", "Valor dinheiro", 100},
                                   {"VLRTROCO", "Valor troco", 100},
                                   {"CREDITO", "Crédito", 100}});
  layoutDin->addWidget(dbgMovDinheiro);
}

// ---- "Fotos" ----

void TFHistoricoCli::PMostraFotos()
{
  // The state is reset before the query, so an error while reading leaves no photos of another
  // client behind, and the index -1 says that no photo is current.
  m_fotos.clear();
  m_fotoAtual = -1;
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(QStringLiteral("SELECT FOTO FROM FOTOCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE) ORDER BY SEQUENCIA"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(CodCliente());
  // The bytes of all photos are read at once, in SEQUENCIA order. The two buttons then move
  // through memory without another query, at the cost of holding each image undecoded.
  for (q.Open(); !q.Eof(); q.Next()) m_fotos << q.Fields(0).AsBytes();
  // With no photo or a single one there is nowhere to move to, so both buttons disappear.
  BtAnterior->setVisible(m_fotos.size() > 1);
  BtProximo->setVisible(m_fotos.size() > 1);
  if (m_fotos.isEmpty()) {
    Imagem->clear();
    return;
  }
  // The index has to be set before the call, because PCarregaImagem shows whatever m_fotoAtual
  // points to.
  m_fotoAtual = 0;
  PCarregaImagem();
}

// Decodes and shows the photo at m_fotoAtual. It is the common last step of PMostraFotos and of
// both buttons, which only choose the index.
void TFHistoricoCli::PCarregaImagem()
{
  // Clearing first means that a photo which can't be decoded leaves the label blank instead of
  // showing the previous one under the new index.
  Imagem->clear();
  if (m_fotoAtual < 0 || m_fotoAtual >= m_fotos.size()) return;
  QImage imagem;
  // The table doesn't tell this code the image format, so BMP is tried first and JPEG second. The
  // alert appears only if both attempts fail.
  if (!imagem.loadFromData(m_fotos[m_fotoAtual], "BMP") && !imagem.loadFromData(m_fotos[m_fotoAtual], "JPEG")) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QString::fromUtf8("Atenção"),
                          QString::fromUtf8("Não foi possível carregar a imagem!"));
    return;
  }
  // The whole photo is fitted without distortion: a 600x600 image in a 200x150 label becomes
  // 150x150. expandedTo keeps both sides at 1 or more, since scaling to an empty size would give a
  // null image.
  Imagem->setPixmap(QPixmap::fromImage(
    imagem.scaled(Imagem->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFHistoricoCli::BtAnteriorClick()
{
  if (m_fotos.isEmpty()) return;
  // Going back from the first photo wraps to the last: with three photos the index goes 2, 1, 0
  // and then 2 again. The test for an empty list above keeps this from giving -1.
  m_fotoAtual = m_fotoAtual <= 0 ? int(m_fotos.size()) - 1 : m_fotoAtual - 1;
  PCarregaImagem();
}

void TFHistoricoCli::BtProximoClick()
{
  if (m_fotos.isEmpty()) return;
  // Wraps the other way: with three photos, index 2 is followed by 0.
  m_fotoAtual = m_fotoAtual >= int(m_fotos.size()) - 1 ? 0 : m_fotoAtual + 1;
  PCarregaImagem();
}

// ---- "Empréstimo" ----

void TFHistoricoCli::PMontaEmprestimos()
{
  // The period counts only when both edits have digits; with one of them blank the search covers
  // all dates. The flag is kept because it decides both the SQL text and the parameters bound
  // later, and the two must agree.
  const bool periodo = temDigitoDivHist(DataIni->text()) && temDigitoDivHist(DataFim->text());
  QString sql = QStringLiteral(
    "SELECT EMPRESTIMOC.CODEMPRESTIMO, EMPRESTIMOC.DT_EMPRESTIMO, EMPRESTIMOC.TIPOEMPRESTIMO, EMPRESTIMOI.CODPROD, "
    "PRODUTO.DESCRICAO, EMPRESTIMOI.QUANTIDADE, EMPRESTIMOI.PRECOUNIT, EMPRESTIMOC.CODDEVOLUCAO, "
    "SUM(EMPRESTIMOI.QUANTIDADE * EMPRESTIMOI.PRECOUNIT) AS TOTAL "
    "FROM EMPRESTIMOC INNER JOIN EMPRESTIMOI ON (EMPRESTIMOI.CODEMPRESA = EMPRESTIMOC.CODEMPRESA AND "
    "EMPRESTIMOI.CODEMPRESTIMO = EMPRESTIMOC.CODEMPRESTIMO AND EMPRESTIMOI.TIPOEMPRESTIMO = EMPRESTIMOC.TIPOEMPRESTIMO) "
    "INNER JOIN PRODUTO ON (PRODUTO.CODPROD = EMPRESTIMOI.CODPROD) "
    "WHERE EMPRESTIMOC.CODCLIENTE = :PCODCLIENTE ");
  if (periodo) sql += QStringLiteral("AND EMPRESTIMOC.DT_EMPRESTIMO BETWEEN :PDATAINI AND :PDATAFIM ");
  if (TipoEmpEmprestimo->isChecked()) sql += QStringLiteral(" AND EMPRESTIMOC.TIPOEMPRESTIMO = 'E' ");
  else if (TipoEmpDevolucao->isChecked()) sql += QStringLiteral(" AND EMPRESTIMOC.TIPOEMPRESTIMO = 'D' ");
  // The numbers are positions in the SELECT list: the eight plain columns, with the SUM as ninth.
  // A column added to the query must go before TOTAL and be added here too.
  sql += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ");
  // The order follows the type chosen: loans by their own code, returns by the return code, and
  // the mixed list by date, as the codes of the two kinds don't form one sequence there.
  if (TipoEmpEmprestimo->isChecked()) sql += QStringLiteral(" ORDER BY EMPRESTIMOC.CODEMPRESTIMO ");
  else if (TipoEmpDevolucao->isChecked()) sql += QStringLiteral(" ORDER BY EMPRESTIMOC.CODDEVOLUCAO ");
  else sql += QStringLiteral(" ORDER BY EMPRESTIMOC.DT_EMPRESTIMO ");
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(CodCliente());
  // These parameters exist in the text only when the period clause was added above. BETWEEN
  // includes both limits, each passed as midnight of its day.
  if (periodo) {
    q.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(QDateTime(dataDoEditDivHist(DataIni), QTime(0, 0)));
    q.ParamByName(QStringLiteral("PDATAFIM")).setAsDateTime(QDateTime(dataDoEditDivHist(DataFim), QTime(0, 0)));
  }
  q.Open();
  QEmprestimo->carrega(q);
  // This table's fields come with the query, so the masks are set after each load.
  mascarasDivHist(QEmprestimo, {"PRECOUNIT", "QUANTIDADE", "TOTAL"}, kMascaraValorDivHist);
}

void TFHistoricoCli::btPesquisaClick()
{
  PMontaEmprestimos();
  GridEmprestimo->setFocus();
}

// The flag says which end of the period is being left. It selects the default date, the edit to
// compare with and the warning.
void TFHistoricoCli::DataIniExit() { PSaidaDataEmprestimo(DataIni, true); }
void TFHistoricoCli::DataFimExit() { PSaidaDataEmprestimo(DataFim, false); }

// Handles leaving either date edit in three stages: a blank edit gets a default, typed text is
// completed and validated, and finally the two dates are compared.
void TFHistoricoCli::PSaidaDataEmprestimo(QLineEdit* edit, bool inicio)
{
  // Each refusal warns, empties the edit and brings the focus back to it. The edit is then blank,
  // so leaving it again without typing gives it the default date.
  const auto recusa = [edit](const QString& aviso) {
    TMessageUtil::FAlerta(aviso);
    edit->clear();
    TMessageUtil::PFoco(edit);
  };
  if (!temDigitoDivHist(edit->text())) {
    // An edit left empty takes the far end of the period.
    edit->setText(inicio ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
    return;
  }
  try {
    // displayText() is passed because it keeps the blanks in their places, so the untyped
    // positions can still be seen. An EErro from the completion is treated as an invalid date.
    edit->setText(FCompletaData(edit->displayText()));
  } catch (const EErro&) {
    recusa(QString::fromUtf8("Data Inválida !"));
    return;
  }
  const QDate data = dataDoEditDivHist(edit);
  // Completion may succeed and still give text that is no calendar date, so the result is parsed
  // again before use.
  if (!data.isValid()) {
    recusa(QString::fromUtf8("Data Inválida !"));
    return;
  }
  const QLineEdit* outro = inicio ? DataFim : DataIni;
  const QDate dataOutro = dataDoEditDivHist(outro);
  // While the other edit is blank or invalid there is nothing to compare; the order is checked
  // when that edit is left in turn.
  if (!temDigitoDivHist(outro->text()) || !dataOutro.isValid()) return;
  // Equal dates are accepted, which allows a period of one day. With an end of 09/05/2024, leaving
  // the start at 10/05/2024 is refused, and it is always the edit being left that is emptied, not
  // the other one.
  if (inicio && data > dataOutro) recusa(QStringLiteral("A Data Inicial não pode ser maior que a final !"));
  else if (!inicio && dataOutro > data) recusa(QStringLiteral("Data Final não pode ser menor que a inicial !"));
}

// ---- "Cartão/Convênio" ----

void TFHistoricoCli::PMontaCartaoConvenio()
{
  // Read once, since both the company clause in the SQL and its parameter depend on it and have to
  // agree.
  const bool todas = FTodasFiliais();
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  // The inner joins list an order only if it has an agreement amount and a receivable document.
  // The document is matched by its origin, type and code joined (type 'AB' and code '123' give
  // 'AB123'), or, for origins starting with 'OS', by a CODDOCTO that begins with that text. An
  // order may match several documents, and the GROUP BY over all six columns reduces these to one
  // row. A null FATURADO counts as 'N', so only orders marked 'X' are left out.
  q.setSQL(QStringLiteral(
             "SELECT PEDIDOC.CODEMPRESA, PEDIDOC.TIPOPEDIDO, PEDIDOC.CODPEDIDO, PEDIDOC.DATAPEDIDO, CARTCON.NOME, "
             "CONVENCEFAT.VALOR FROM PEDIDOC "
             "INNER JOIN CONVENCEFAT ON (CONVENCEFAT.CODEMPRESA = PEDIDOC.CODEMPRESA AND "
             "CONVENCEFAT.TIPOPEDIDO = PEDIDOC.TIPOPEDIDO AND CONVENCEFAT.CODPEDIDO = PEDIDOC.CODPEDIDO) "
             "INNER JOIN CARTCON ON (CARTCON.CODIGO = CONVENCEFAT.CONVENIO) "
             "INNER JOIN DOCUREC ON (DOCUREC.CODEMPRESA = PEDIDOC.CODEMPRESA AND "
             "(DOCUREC.NUMDOCORIG = PEDIDOC.TIPOPEDIDO || PEDIDOC.CODPEDIDO OR "
             "(DOCUREC.NUMDOCORIG LIKE 'OS%' AND DOCUREC.CODDOCTO LIKE PEDIDOC.TIPOPEDIDO || PEDIDOC.CODPEDIDO || '%'))) "
             "WHERE PEDIDOC.CODCLIENTE = :PCODCLIENTE AND COALESCE(PEDIDOC.FATURADO, 'N') <> 'X' ") +
           (todas ? QString() : QStringLiteral(" AND PEDIDOC.CODEMPRESA = :PCODEMPRESA ")) +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY PEDIDOC.DATAPEDIDO DESC"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(CodCliente());
  // Bound only when the clause naming it was added to the text.
  if (!todas) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FFilialLogada());
  q.Open();
  QCartConv->carrega(q);
  QCartConv->setMascara(QStringLiteral("VALOR"), QStringLiteral("###,###,##0.00"));
}

// ---- "O.S's" ----

void TFHistoricoCli::PMontaOrdensServico()
{
  // Status 11 is the cancelled order and 7 the quote past its validity, as in the table of texts
  // above. Each unmarked box excludes its own status; with both marked the text stays empty and no
  // status is filtered.
  QString status;
  if (!cbOsCanc->isChecked() && !cbOrcVenc->isChecked())
    status = QStringLiteral(" AND ((C.STATUSOS <> 11) AND (C.STATUSOS <> 7)) ");
  else if (cbOsCanc->isChecked() && !cbOrcVenc->isChecked())
    status = QStringLiteral(" AND C.STATUSOS <> 7 ");
  else if (!cbOsCanc->isChecked() && cbOrcVenc->isChecked())
    status = QStringLiteral(" AND C.STATUSOS <> 11 ");
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  // VALOROS adds own and third-party services, parts and travel, then takes off the discount: 100
  // + 50 + 200 + 30 - 20 gives 360. The left join keeps orders that have no closing record yet,
  // and those show no order number. Unlike the card tab, this list is always limited to the
  // logged-in branch.
  q.setSQL(QStringLiteral(
             "SELECT C.CODEMPRESA, C.IDOS_OSCABECALHO, C.DATAABERTURAOS, C.STATUSOS, "
             "(C.VALORSERVICOPROPRIO + C.VALORSERVICOTERCEIRO) AS TOTALSERVICOS, C.VALORDESLOCAMENTO, C.VALORDESCONTO, "
             "C.VALORPECAS, (C.VALORSERVICOPROPRIO + C.VALORSERVICOTERCEIRO + C.VALORPECAS + C.VALORDESLOCAMENTO - "
             "C.VALORDESCONTO) AS VALOROS, "
             "CASE WHEN E.CODPEDIDO <> '' THEN E.CODPEDIDO ELSE E.CODORC END AS CODPEDIDO "
             "FROM OS_OSCABECALHO C LEFT JOIN OS_OSENCERRAMENTO E ON (E.IDOS_OSCABECALHO = C.IDOS_OSCABECALHO) "
             "WHERE C.CODEMPRESA = :PCODEMPRESA AND C.CODCLIENTE = :PCODCLIENTE ") +
           status + QStringLiteral(" ORDER BY C.IDOS_OSCABECALHO"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FFilialLogada());
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(CodCliente());
  q.Open();
  QOrdemServico->carrega(q);
  // The status code shown as its text.
  for (int l = 0; l < QOrdemServico->RecordCount(); ++l) {
    // The code is an index into the texts, so 9 becomes "O.S. Faturada" and anything outside 0 to
    // 11 becomes an empty text. The number is overwritten in the table, so later code can't read
    // STATUSOS as a code. A new status needs its text at the matching position.
    const int codigo = QOrdemServico->valor(l, QStringLiteral("STATUSOS")).toInt();
    QOrdemServico->setValor(l, QStringLiteral("STATUSOS"),
                            codigo >= 0 && codigo < int(std::size(kStatusOsDivHist))
                              ? QString::fromUtf8(kStatusOsDivHist[codigo])
                              : QString());
  }
  mascarasDivHist(QOrdemServico, {"TOTALSERVICOS", "VALORDESLOCAMENTO", "VALORDESCONTO", "VALORPECAS", "VALOROS"},
                  kMascaraValorDivHist);
  // Making the first row current may not signal a row change, and an empty list has no row at all.
  // The two detail methods are therefore called directly, which also replaces the details of the
  // previous list.
  if (!QOrdemServico->IsEmpty()) GridOs->setRegistroAtual(0);
  PMontaServicosOS();
  PMontaPecasOS();
}

// Loads the services of the current order. It runs on each change of row and after each reload of
// the orders.
void TFHistoricoCli::PMontaServicosOS()
{
  // Each change of order brings the services tab back to the front, even if the user was looking
  // at the parts.
  PageItensOS->setCurrentWidget(GridServicos);
  const int atual = GridOs->registroAtual();
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  // When FATURARSERVICOSPOR is 1 the price is per hour and the time in minutes: 120.00 / 60 * 30 *
  // 2 gives 120.00. Otherwise it is quantity times price, 2 * 120.00 = 240.00. The expression is
  // repeated for TOTALLIQUIDO, so a change must be made in both places. A null discount counts as
  // zero there, and a service line without its own description takes the product's.
  q.setSQL(QStringLiteral(
    "SELECT S.CODPROD, COALESCE(S.DESCRICAO, P.DESCRICAO) AS DESCRICAO, S.QUANTIDADE, S.TEMPOPADRAO, S.PRECOALTERADO, "
    "S.VALORDESCONTO, "
    "CASE WHEN C.FATURARSERVICOSPOR = 1 THEN S.PRECOALTERADO / 60 * S.TEMPOPADRAO * S.QUANTIDADE "
    "ELSE S.QUANTIDADE * S.PRECOALTERADO END AS PRECOTOTAL, "
    "(CASE WHEN C.FATURARSERVICOSPOR = 1 THEN S.PRECOALTERADO / 60 * S.TEMPOPADRAO * S.QUANTIDADE "
    "ELSE S.QUANTIDADE * S.PRECOALTERADO END) - COALESCE(S.VALORDESCONTO, 0) AS TOTALLIQUIDO "
    "FROM OS_OSSERVICO S INNER JOIN OS_OSCABECALHO C ON (C.IDOS_OSCABECALHO = S.IDOS_OSCABECALHO) "
    "LEFT JOIN PRODUTO P ON (P.CODPROD = S.CODPROD) "
    "WHERE S.IDOS_OSCABECALHO = :PIDOS ORDER BY S.IDOS_OSSERVICO"));
  // Without a current row the id is -1 and not a value read from row -1. The query still runs, so
  // the grid is reloaded instead of keeping the services of an earlier order.
  q.ParamByName(QStringLiteral("PIDOS")).setAsInteger(
    atual >= 0 ? QOrdemServico->valor(atual, QStringLiteral("IDOS_OSCABECALHO")).toInt() : -1);
  q.Open();
  QServicosOS->carrega(q);
  mascarasDivHist(QServicosOS, {"QUANTIDADE", "PRECOALTERADO", "VALORDESCONTO", "PRECOTOTAL", "TOTALLIQUIDO"},
                  kMascaraValorDivHist);
}

// Counterpart of PMontaServicosOS for the parts, called right after it wherever the current order
// changes. It leaves the chosen tab alone.
void TFHistoricoCli::PMontaPecasOS()
{
  const int atual = GridOs->registroAtual();
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  // Quantities are net of returns: 5 requested and 2 returned show as 3, and at 10.00 each with a
  // discount of 4.00 the totals are 30.00 and 26.00. Lines returned in full drop out through the
  // last condition. The code shown is the reference, the manufacturer's reference or the product
  // code, as the company's setting says; without a setting it is the product code. Requisitions of
  // status 3 appear only while cbOsCanc is marked.
  q.setSQL(QStringLiteral(
             "SELECT R.IDOS_REQUISICAO, P.DESCRICAO, (RP.QTDEREQUISITADA - RP.QTDEDEVOLVIDA) AS QTDEREQUISITADA, "
             "RP.PRECOALTERADO, RP.VALORDESCONTO, "
             "CAST(RP.PRECOALTERADO * (RP.QTDEREQUISITADA - RP.QTDEDEVOLVIDA) AS DOUBLE PRECISION) AS PRECOTOTAL, "
             "CAST(RP.PRECOALTERADO * (RP.QTDEREQUISITADA - RP.QTDEDEVOLVIDA) - RP.VALORDESCONTO AS DOUBLE PRECISION) "
             "AS TOTALLIQUIDO, "
             "CASE PR.IMPRIMIRPECASOSCOM WHEN 1 THEN P.REFERENCIA WHEN 2 THEN P.REFFABRICANTE ELSE P.CODPROD END "
             "AS CODIGO "
             "FROM OS_REQUISICAO R INNER JOIN OS_REQUISICAOPECA RP ON (RP.IDOS_REQUISICAO = R.IDOS_REQUISICAO) "
             "LEFT JOIN PRODUTO P ON (P.CODPROD = RP.CODPROD) "
             "LEFT JOIN COMPPROD CP ON (CP.CODPROD = RP.CODPROD AND CP.CODEMPRESA = R.CODEMPRESA AND CP.CODGRADE = '0000') "
             "LEFT JOIN OS_PROPRIEDADE PR ON (PR.CODEMPRESA = R.CODEMPRESA) "
             "WHERE R.IDOS_OSCABECALHO = :PIDOS AND R.TIPOREQUISICAO = 0 ") +
           (cbOsCanc->isChecked() ? QStringLiteral(" AND R.STATUSREQUISICAO IN (0,1,2,3,5) ")
                                  : QStringLiteral(" AND R.STATUSREQUISICAO IN (0,1,2,5) ")) +
           QStringLiteral(" AND (RP.QTDEREQUISITADA - RP.QTDEDEVOLVIDA) > 0 ORDER BY RP.CODPROD"));
  // The same -1 stands for no current order here.
  q.ParamByName(QStringLiteral("PIDOS")).setAsInteger(
    atual >= 0 ? QOrdemServico->valor(atual, QStringLiteral("IDOS_OSCABECALHO")).toInt() : -1);
  q.Open();
  QPecasOS->carrega(q);
  mascarasDivHist(QPecasOS, {"QTDEREQUISITADA", "PRECOALTERADO", "VALORDESCONTO", "PRECOTOTAL", "TOTALLIQUIDO"},
                  kMascaraValorDivHist);
}

// ---- "Depósitos bancários" and "Dinheiro" ----

void TFHistoricoCli::PMontaDepositos()
{
  // Four sources share the column order of cdsDepositos. Sales need a bank movement, found by
  // comparing the start of NUMDOCORIG with the order or its invoice, so a sale without one isn't
  // listed. Liquidations are listed even without a movement: the account comes from MOVIBAN, then
  // from MOVIREC, and may stay null. In digital payments of orders, type 'CF' is matched to orders
  // of type '56'; the last source writes '56' itself. A sale matching two movements with the same
  // account gives equal rows, of which one is kept.
  carregaFontesDivHist(
    dbgDepositos, cdsDepositos, CodCliente(),
    {// Sales deposited at the bank.
     "SELECT PC.CODEMPRESA, PC.TIPOPEDIDO, PC.CODPEDIDO, PC.DATAPEDIDO, ENC.VLRBANCO, MV.CODBANCO, MV.CODAGEN, MV.CONTA "
     "FROM PEDIDOC PC INNER JOIN ENCEFAT ENC ON (ENC.CODEMPRESA = PC.CODEMPRESA AND ENC.TIPOPEDIDO = PC.TIPOPEDIDO AND "
     "ENC.CODPEDIDO = PC.CODPEDIDO) "
     "LEFT JOIN NFEPEDI NPI ON (NPI.CODEMPRESA = PC.CODEMPRESA AND NPI.CODPEDIDO = PC.CODPEDIDO AND "
     "NPI.TIPOPEDIDO = PC.TIPOPEDIDO) "
     "LEFT JOIN NFSAIDC NC ON (NC.NUMNF = NPI.NUMNF AND NC.CODEMPRESA = NPI.CODEMPRESA AND NC.SERIE = NPI.SERIE) "
     "INNER JOIN MOVIBAN MV ON (MV.CODEMPRESAORIGEM = PC.CODEMPRESA AND "
     "(SUBSTRING(MV.NUMDOCORIG FROM 1 FOR 10) = ENC.TIPOPEDIDO || ENC.CODPEDIDO OR "
     "SUBSTRING(MV.NUMDOCORIG FROM 1 FOR 12) = 'VP' || NC.NUMNF || NC.SERIE OR "
     "SUBSTRING(MV.NUMDOCORIG FROM 1 FOR 10) = 'VP' || NC.NUMNF OR "
     "SUBSTRING(MV.NUMDOCORIG FROM 1 FOR 12) = ENC.TIPOPEDIDO || NC.SERIE || NC.CODEMPRESA || "
     "SUBSTRING(NC.CODPEDIDO FROM 1 FOR 6))) "
     "WHERE PC.CODCLIENTE = :PCODCLIENTE AND COALESCE(PC.FATURADO, 'N') <> 'X' AND ENC.VLRBANCO > 0",
     // Liquidations deposited.
     "SELECT ENCL.CODEMPRESA, ENCL.TIPODOCTO, ENCL.DOCUMENTO, ENCL.DATALIQ, ENCL.VLRDEPOSITO, "
     "COALESCE(MV.CODBANCO, MR.CODBANCOPGTO), COALESCE(MV.CODAGEN, MR.CODAGENPGTO), COALESCE(MV.CONTA, MR.CONTAPGTO) "
     "FROM ENCELIQ ENCL LEFT JOIN MOVIREC MR ON (MR.CODEMPRESA = ENCL.CODEMPRESA AND MR.TIPODOCTO = ENCL.TIPODOCTO AND "
     "MR.CODCLIENTE = ENCL.CODPESSOA AND MR.NUMORD = ENCL.NUMORD AND MR.SEQUENCIAENCELIQ = ENCL.SEQUENCIA) "
     "LEFT JOIN MOVIBAN MV ON (MV.CODEMPRESAORIGEM = ENCL.CODEMPRESA AND MV.NUMORD LIKE '%' || ENCL.NUMORD) "
     "WHERE ENCL.CODPESSOA = :PCODCLIENTE AND ENCL.VLRDEPOSITO > 0",
     // Digital payments of orders.
     "SELECT PC.CODEMPRESA, PC.TIPOPEDIDO, PC.CODPEDIDO, PG.DATA, PG.VALOR, CF.BANCO, CF.AGENCIA, CF.CONTA "
     "FROM PAGAMENTODIGITAL PG INNER JOIN PEDIDOC PC ON (PC.TIPOPEDIDO = "
     "(CASE WHEN PG.TIPOPEDIDO = 'CF' THEN '56' ELSE PG.TIPOPEDIDO END) AND PC.CODPEDIDO = PG.CODPEDIDO AND "
     "PC.CODEMPRESA = PG.CODEMPRESA) "
     "INNER JOIN CONFIGCARTEIRADIGITAL CF ON (CF.ID = PG.IDCONFIGCARTEIRADIGITAL AND CF.CODEMPRESA = PG.CODEMPRESA) "
     "WHERE PC.CODCLIENTE = :PCODCLIENTE AND PG.STATUS = '2'",
     // Digital payments of liquidations.
     "SELECT PG.CODEMPRESA, '56', PG.CODPEDIDO, PG.DATA, PG.VALOR, CF.BANCO, CF.AGENCIA, CF.CONTA "
     "FROM PAGAMENTODIGITAL PG INNER JOIN CONFIGCARTEIRADIGITAL CF ON (CF.IDCARTEIRADIGITAL = PG.IDCARTEIRADIGITAL AND "
     "CF.CODEMPRESA = PG.CODEMPRESA) "
     "INNER JOIN ENCELIQ ENCLQ ON (ENCLQ.CODEMPRESA = PG.CODEMPRESA AND ENCLQ.TIPODOCTO = 'CF' AND "
     "ENCLQ.DOCUMENTO = PG.CODPEDIDO) "
     "WHERE ENCLQ.CODPESSOA = :PCODCLIENTE AND PG.TIPOPEDIDO = 'VC'"},
    QString::fromUtf8("Erro ao buscar movimentações de depósitos. Motivo: "));
}

void TFHistoricoCli::PMontaDinheiro()
{
  // The sources are orders, coupons and liquidations, each limited to a cash amount above zero.
  // The left join to CREDITOS adds the credit for the same document and client, or 0 when there is
  // none. For a liquidation the total is the sum of the documents it settled, so documents of
  // 100.00 and 50.00 show 150.00; its GROUP BY skips position 5 because that is the SUM. A new
  // plain column there must join that list.
  carregaFontesDivHist(
    dbgMovDinheiro, cdsDinheiro, CodCliente(),
    {"SELECT EC.CODEMPRESA, PC.TIPOPEDIDO, PC.CODPEDIDO, EC.DT_MOVIMENTO, PC.TOTALPEDIDO, EC.VLRDINHEIRO, EC.VLRTROCO, "
     "COALESCE(CRT.VALORMOVIMENTO, 0) "
     "FROM ENCEFAT EC INNER JOIN PEDIDOC PC ON (PC.CODPEDIDO = EC.CODPEDIDO AND PC.TIPOPEDIDO = EC.TIPOPEDIDO AND "
     "PC.CODEMPRESA = EC.CODEMPRESA) "
     "LEFT JOIN CREDITOS CRT ON (CRT.CODEMPRESA = PC.CODEMPRESA AND CRT.TIPODOCUMENTO = PC.TIPOPEDIDO AND "
     "CRT.DOCUMENTO = PC.CODPEDIDO AND CRT.CODCLIENTE = PC.CODCLIENTE) "
     "WHERE EC.VLRDINHEIRO > 0 AND PC.CODCLIENTE = :PCODCLIENTE",
     "SELECT ENC.CODEMPRESA, '56', ENC.CUPOM, ENC.DT_MOVIMENTO, ENC.TOTALVENDA, ENC.VLRDINHEIRO, ENC.VLRTROCO, "
     "COALESCE(CRT.VALORMOVIMENTO, 0) "
     "FROM ENCERRA ENC LEFT JOIN CREDITOS CRT ON (CRT.CODEMPRESA = ENC.CODEMPRESA AND CRT.TIPODOCUMENTO = '56' AND "
     "CRT.DOCUMENTO = ENC.CUPOM AND CRT.CODCLIENTE = ENC.CODCLIENTE) "
     "WHERE ENC.VLRDINHEIRO > 0 AND ENC.CODCLIENTE = :PCODCLIENTE",
     "SELECT ENCL.CODEMPRESA, ENCL.TIPODOCTO, ENCL.DOCUMENTO, ENCL.DATALIQ, SUM(DC.VALORDOCTO), ENCL.VLRDINHEIRO, "
     "ENCL.VLRTROCO, COALESCE(CRT.VALORMOVIMENTO, 0) "
     "FROM ENCELIQ ENCL INNER JOIN MOVIREC MC ON (MC.CODEMPRESA = ENCL.CODEMPRESA AND MC.TIPODOCTO = ENCL.TIPODOCTO AND "
     "MC.CODCLIENTE = ENCL.CODPESSOA AND MC.SEQUENCIAENCELIQ = ENCL.SEQUENCIA) "
     "INNER JOIN DOCUREC DC ON (DC.CODEMPRESA = MC.CODEMPRESA AND DC.CODCLIENTE = MC.CODCLIENTE AND "
     "DC.TIPODOCTO = MC.TIPODOCTO AND DC.CODDOCTO = MC.CODDOCTO) "
     "LEFT JOIN CREDITOS CRT ON (CRT.CODEMPRESA = ENCL.CODEMPRESA AND CRT.TIPODOCUMENTO = ENCL.TIPODOCTO AND "
     "CRT.DOCUMENTO = ENCL.DOCUMENTO AND CRT.CODCLIENTE = ENCL.CODPESSOA) "
     "WHERE ENCL.VLRDINHEIRO > 0 AND ENCL.CODPESSOA = :PCODCLIENTE "
     "GROUP BY 1, 2, 3, 4, 6, 7, 8"},
    QString::fromUtf8("Erro ao buscar movimentações de dinheiro. Motivo: "));
}
