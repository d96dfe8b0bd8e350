/*
 * Loads a spreadsheet of payables into a hidden staging grid and, on OK, passes it row by row to
 * TImportaDocumentosPagarBO. Loading and importing are separate steps joined by GridDocs:
 * FCarregaPlanilhaDocumentos fills it with plain texts and enables OK, PImportaDocumentos reads it
 * back and lists the outcome in GridInformacoes. PLimpaTela returns the window to its starting
 * state, both after a failed load and on Esc. OK is disabled again after a run, so another run
 * needs another load. The global pointer holds the window that FAbre shows and is cleared by the
 * destructor.
 */
#include "payables/entry/UFImportarDocumentosPagar.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/entry/UFCadImportaFolhaPagto.h"
#include "payables/entry/UImportaDocumentosPagar.h"
#include "reporting/planilhas/UGravaPlanilhaTexto.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFImportarDocumentosPagar* FImportarDocumentosPagar = nullptr;

namespace {

const QString kIpErroLeitura = QStringLiteral("Ocorreu um erro na importação da planilha de documentos a pagar:");
const QString kIpErroGravacao = QStringLiteral("Ocorreu um erro ao gravar o documento no banco de dados");
// 1-based sheet row of the first document; the rows above it are not copied. Sheet row l becomes
// grid row l - 5, so a last row of 9 gives 9 - 5 + 1 = 5 grid rows.
constexpr int kIpPrimeiraLinha = 5;

// The template: per column, the heading (row 4), the rule (5), the example (6)
// and whether it is required (7).
struct TIpColunaModelo {
  const char* titulo;
  const char* regra;
  const char* exemplo;
  const char* obrigatorio;
};
// The position in this table is the sheet column: entry 0 goes to column 1, entry 18 to column 19.
// The import picks its cells by position and does not read the headings, so reordering entries
// here without the matching column indexes (ipFilial, ipValor and so on) would make the template
// disagree with what is read.
const TIpColunaModelo kIpModelo[] = {
  {"FILIAL", "Código empresa com 2 caracteres", "Ex.: 00", "Obrigatório"},
  {"TIPO OPERAÇÃO", "Código tipo operação com 3 caracteres", "Ex.: 001", "Obrigatório"},
  {"TIPO DOCTO.", "Tipo documento com 2 caracteres", "Ex.: AV", "Obrigatório"},
  {"COD. FORNEC.", "Fornecedor com 6 caracteres", "Ex.: 000001", "Obrigatório"},
  {"COD. DOCTO.", "Documento com até 15 caracteres", "Ex.: 000001-A", "Obrigatório"},
  {"DATA EMISSÃO", "Data de emissão inválida", "Ex.: 01/01/2020", "Obrigatório"},
  {"DATA VENCIMENTO", "Data de vencimento inválida", "Ex.: 30/01/2020", "Obrigatório"},
  {"MOEDA", "Moeda com 2 caracteres", "Ex.: 01", "Obrigatório"},
  {"VALOR", "Valor não pode ser menor do que zero", "Ex.: 100", "Obrigatório"},
  {"DESCONTO", "Desconto não pode ser menor do que zero", "Ex.: 0", "Opcional"},
  {"JUROS/MULTA", "Juros ou Multa não pode ser menor do que zero", "Ex.: 0", "Opcional"},
  {"HISTÓRICO", "Histórico com até 250 caracteres", "Ex.: REF. NF 000001 EMITIDA EM 01/01/2020 - FORNECEDOR 000001",
   "Obrigatório"},
  {"CONTA CAIXA", "Conta caixa com 7 caracteres", "Ex.: 0101001", "Opcional"},
  {"CENTRO DE CUSTO", "Centro de custo com 7 caracteres", "Ex.: 0000001", "Opcional"},
  {"BANCO", "Banco com 4 caracteres", "Ex.: 0001", "Opcional"},
  {"CARTEIRA", "Carteira com 3 caracteres", "Ex.: 001", "Opcional"},
  {"COD. TIPO OP. LIQUIDAÇÃO", "Código tipo operação para liquidação com 3 caracteres", "Ex.: 001", "Opcional"},
  {"FORMA PAGTO.", "Forma de pagamento para liquidação com 2 caracteres", "Ex.: 01", "Opcional"},
  {"ANOTAÇÕES", "Anotações do documento", "Ex.: ENTREGAR NA PORTARIA", "Opcional"},
};

QPushButton* ipBotao(QWidget* pai, const QString& texto, const char* nome)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// A cell that was never filled has no item, and item() then gives null; such a cell reads as an
// empty text.
QString ipItem(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text() : QString();
}

// setItem() hands the new item to the grid, which deletes the one it replaces, so cells can be
// rewritten freely.
void ipPoeItem(QTableWidget* g, int l, int c, const QString& t) { g->setItem(l, c, new QTableWidgetItem(t)); }

} // namespace

TFImportarDocumentosPagar::TFImportarDocumentosPagar(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FImportarDocumentosPagar"));
  setWindowTitle(QStringLiteral("Importar Documentos a Pagar"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose);

  NomeArquivo = new QLineEdit(this);
  NomeArquivo->setObjectName(QStringLiteral("NomeArquivo"));
  // Only the file dialog fills this field. Its text also tells FTeclaEsc whether there is a load
  // to discard.
  NomeArquivo->setReadOnly(true);
  NomeArquivo->setFocusPolicy(Qt::NoFocus);
  BtLocalizar = ipBotao(this, QStringLiteral("..."), "BtLocalizar");
  BtLocalizar->setToolTip(QStringLiteral("Localizar Arquivo"));
  btnGeraExcel = ipBotao(this, QStringLiteral("&Arq. Modelo"), "btnGeraExcel");
  GridInformacoes = new QTableWidget(this);
  GridInformacoes->setObjectName(QStringLiteral("GridInformacoes"));
  GridInformacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridInformacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridInformacoes->verticalHeader()->setVisible(false);
  GridDocs = new QTableWidget(this);
  GridDocs->setObjectName(QStringLiteral("GridDocs"));
  GridDocs->setVisible(false);
  btnImportaFolhaPgto = ipBotao(this, QStringLiteral("Importar folha de pagamento"), "btnImportaFolhaPgto");
  BtOk = ipBotao(this, QStringLiteral("&OK"), "BtOk");
  BtSair = ipBotao(this, QStringLiteral("&Sair"), "BtSair");
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setValue(0);
  BarraStatus = new QLabel(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
  BarraStatus->setFrameShape(QFrame::StyledPanel);

  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
  topo->addWidget(NomeArquivo, 1);
  topo->addWidget(BtLocalizar);
  topo->addWidget(btnGeraExcel);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(btnImportaFolhaPgto);
  botoes->addStretch();
  botoes->addWidget(BtOk);
  botoes->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addLayout(topo);
  v->addWidget(GridInformacoes, 1);
  v->addWidget(GridDocs);
  v->addLayout(botoes);
  v->addWidget(Barra);
  v->addWidget(BarraStatus);
  resize(900, 480);

  connect(BtLocalizar, &QPushButton::clicked, this, &TFImportarDocumentosPagar::BtLocalizarClick);
  connect(BtOk, &QPushButton::clicked, this, &TFImportarDocumentosPagar::BtOkClick);
  connect(btnGeraExcel, &QPushButton::clicked, this, &TFImportarDocumentosPagar::btnGeraExcelClick);
  connect(btnImportaFolhaPgto, &QPushButton::clicked, this, &TFImportarDocumentosPagar::btnImportaFolhaPgtoClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

  preparaResultado();
  GridInformacoes->setRowCount(1);
  PLimpaTela();
  leParametroFolha();
}

TFImportarDocumentosPagar::~TFImportarDocumentosPagar()
{
  if (FImportarDocumentosPagar == this) FImportarDocumentosPagar = nullptr;
}

// An existing window is reused instead of creating a second one. The QPointer turns null if the
// window destroys itself on close while FExecuta runs, so the test after it cannot touch a deleted
// object.
void TFImportarDocumentosPagar::FAbre()
{
  if (!FImportarDocumentosPagar) FImportarDocumentosPagar = new TFImportarDocumentosPagar;
  QPointer<TFImportarDocumentosPagar> janela = FImportarDocumentosPagar;
  TExecutorModal::FExecuta(janela);
  if (janela && !janela->isVisible()) janela->deleteLater();
}

QString TFImportarDocumentosPagar::textoStatus() const { return BarraStatus->text(); }

// clear() drops the items and the headings but keeps the row count, so the headings are set again
// each time and every caller sets the number of rows it wants: 1 for an empty look, 0 before
// results are appended.
void TFImportarDocumentosPagar::preparaResultado()
{
  GridInformacoes->clear();
  GridInformacoes->setColumnCount(7);
  GridInformacoes->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Tipo Docto."),
                                              QStringLiteral("Cod. Fornec."), QStringLiteral("Cod. Docto."),
                                              QStringLiteral("Valor"), QStringLiteral("Status"), QStringLiteral("Motivo")});
  GridInformacoes->setColumnWidth(1, 80);
  GridInformacoes->setColumnWidth(4, 80);
  GridInformacoes->setColumnWidth(5, 80);
  GridInformacoes->setColumnWidth(6, 500);
  GridInformacoes->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// The payroll button shows only for the exact value "S". An empty table, another value or an EErro
// from the database hides it, so a read that fails this way does not stop the window from opening.
void TFImportarDocumentosPagar::leParametroFolha()
{
  bool mostra = false;
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT HabilitaImportacaoFolhaPgto FROM PARAPAG"));
    q.Open();
    mostra = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
  } catch (const EErro&) {
    mostra = false;
  }
  btnImportaFolhaPgto->setVisible(mostra);
}

// The parameter is read again on each activation, so a change made in another window takes effect
// on returning to this one.
bool TFImportarDocumentosPagar::event(QEvent* evento)
{
  if (evento->type() == QEvent::WindowActivate) leParametroFolha();
  return TFrmBasico::event(evento);
}

void TFImportarDocumentosPagar::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  leParametroFolha();
}

void TFImportarDocumentosPagar::PLimpaTela()
{
  GridDocs->clear();
  GridDocs->setRowCount(1);
  GridDocs->setColumnCount(1);
  preparaResultado();
  GridInformacoes->setRowCount(1);
  NomeArquivo->clear();
  BtOk->setEnabled(false);
  Barra->setValue(0);
  BarraStatus->clear();
}

// Works in two steps: with a file named, Esc only discards the load and goes back to the locate
// button; with none, the base handling runs.
bool TFImportarDocumentosPagar::FTeclaEsc()
{
  if (!NomeArquivo->text().isEmpty()) {
    PLimpaTela();
    TMessageUtil::PFoco(BtLocalizar);
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}

// With a grid focused the base handling is skipped and false returned, so the window does not
// claim the key the grid uses to move between rows.
bool TFImportarDocumentosPagar::FTeclaAcima()
{
  if (qobject_cast<QTableWidget*>(focusWidget())) return false;
  return TFrmBasico::FTeclaAcima();
}

void TFImportarDocumentosPagar::BtLocalizarClick() { FCarregaPlanilhaDocumentos(); }
void TFImportarDocumentosPagar::BtOkClick() { PImportaDocumentos(); }
void TFImportarDocumentosPagar::btnGeraExcelClick() { PSalvaModeloPlanilha(); }
void TFImportarDocumentosPagar::btnImportaFolhaPgtoClick() { TFCadImportaFolhaPagto::FAbre(); }

// Cancelling the dialog changes nothing, so an earlier load stays ready. Once a file is chosen the
// old rows go first, and an EErro on the way ends in PLimpaTela, which leaves no half-copied sheet
// behind an enabled OK.
bool TFImportarDocumentosPagar::FCarregaPlanilhaDocumentos()
{
  const QString nome =
    TExecutorModal::FArquivoAbrir(this, QStringLiteral("Abrir"), QStringLiteral("Planilhas Excel (*.xls)|*.xls"));
  if (nome.isEmpty()) return false;
  NomeArquivo->setText(nome);
  GridDocs->clear();
  GridDocs->setRowCount(1);
  GridDocs->setColumnCount(1);
  preparaResultado();
  GridInformacoes->setRowCount(1);
  try {
    TCursorEspera cursor;
    BarraStatus->setText(QStringLiteral("Processando Planilha..."));
    const int colunasLidas = TImportaDocumentosPagarBO::kColunasLidas;
    const TPlanilhaLida p = TLeitorPlanilha::FLe(nome, colunasLidas);
    const int ultimaLinha = p.ultimaLinha();
    const int colunas = p.ultimaColuna();
    if (ultimaLinha < kIpPrimeiraLinha)
      throw EErro(QStringLiteral("A planilha selecionada não possui documentos a pagar a partir da 5ª linha."));
    // The gauge counts sheet rows, not documents: with a last row of 9 it starts at 5 and reaches
    // 9 on the fourth row copied, so the cap in the loop acts on the fifth.
    Barra->setMaximum(ultimaLinha);
    if (colunas < TImportaDocumentosPagarBO::kColunasLayout)
      throw EErro(QStringLiteral("A planilha selecionada não possui as 18 colunas do layout. Favor verificar o layout e "
                                 "corrigir a planilha."));
    // Extra columns are not an error; they are dropped if the user agrees, and a refusal discards
    // the load as a whole.
    if (colunas > colunasLidas &&
        !TMessageUtil::FConfirmacao(QStringLiteral("A planilha selecionada possui mais de 19 colunas. Serão consideradas "
                                                   "somente as primeiras 19 colunas da planilha para importação.\r\n\r\n"
                                                   "Deseja continuar?"))) {
      PLimpaTela();
      return false;
    }
    // A sheet with the layout columns but no notes column is accepted; PImportaDocumentos pads the
    // missing one with an empty text. The grid thus never has more columns than kColunasLidas.
    const int usadas = std::min(colunas, colunasLidas);
    GridDocs->setRowCount(ultimaLinha - kIpPrimeiraLinha + 1);
    GridDocs->setColumnCount(usadas);
    Barra->setValue(kIpPrimeiraLinha);
    for (int l = kIpPrimeiraLinha; l <= ultimaLinha; ++l) {
      for (int c = 1; c <= usadas; ++c) ipPoeItem(GridDocs, l - kIpPrimeiraLinha, c - 1, p.celula(l, c));
      Barra->setValue(std::min(Barra->value() + 1, Barra->maximum()));
      // The gauge and the window are drawn while the rows are copied.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Barra->setValue(0);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(kIpErroLeitura + QStringLiteral("\r\n") + e.mensagem());
    PLimpaTela();
    return false;
  }
  BarraStatus->setText(QStringLiteral("Clique em OK para importar os documentos."));
  TMessageUtil::FInformacao(QStringLiteral("O arquivo está pronto para ser processado."));
  BtOk->setEnabled(true);
  return true;
}

// Each row goes through check, write and report on its own, and an EErro in one becomes its reason
// text while the loop goes on. An empty reason from FValida is what allows the write.
void TFImportarDocumentosPagar::PImportaDocumentos()
{
  {
    TCursorEspera cursor;
    preparaResultado();
    GridInformacoes->setRowCount(0);
    TImportaDocumentosPagarBO bo(conexao());
    for (int l = 0; l < GridDocs->rowCount(); ++l) {
      QStringList linha;
      for (int c = 0; c < TImportaDocumentosPagarBO::kColunasLidas; ++c)
        linha << (c < GridDocs->columnCount() ? ipItem(GridDocs, l, c) : QString());
      QString motivo;
      try {
        motivo = bo.FValida(linha);
      } catch (const EErro& e) {
        motivo = e.mensagem();
      }
      // Texts the checks replaced ("0,00") go back to the grid.
      for (int c = 0; c < GridDocs->columnCount(); ++c)
        if (ipItem(GridDocs, l, c) != linha[c]) ipPoeItem(GridDocs, l, c, linha[c]);
      // Decided before FAvisoLiquidacao may fill the reason: a row can be listed as "Importado"
      // and still carry a text in "Motivo".
      bool importado = motivo.isEmpty();
      if (importado) {
        try {
          bo.FGrava(linha);
          // Written open when the user may not pay it.
          motivo = bo.FAvisoLiquidacao(linha);
        } catch (const EErro& e) {
          TMessageUtil::FAlerta(kIpErroGravacao + QStringLiteral(":\r\n") + e.mensagem());
          importado = false;
          motivo = kIpErroGravacao + '.';
        }
      }
      // Rows with a blank branch or operation type get no line in the result, such as blank rows
      // at the end of the sheet. The test comes after the check, and it affects only the listing.
      if (linha[ipFilial].trimmed().isEmpty() || linha[ipOperacao].trimmed().isEmpty()) continue;
      double valor = 0;
      TImportaDocumentosPagarBO::FNumero(linha[ipValor], valor);
      const int r = GridInformacoes->rowCount();
      GridInformacoes->setRowCount(r + 1);
      const QStringList textos = {linha[ipFilial], linha[ipTipoDocto], linha[ipFornecedor], linha[ipDocumento],
                                  FFormataValor(QStringLiteral("#,##0.00"), valor).trimmed(),
                                  importado ? QStringLiteral("Importado") : QStringLiteral("Não Importado"), motivo};
      for (int c = 0; c < textos.size(); ++c) ipPoeItem(GridInformacoes, r, c, textos[c]);
    }
  }
  BarraStatus->clear();
  Barra->setValue(Barra->maximum());
  // The staged rows are still in GridDocs; disabling OK prevents a second click from importing
  // them again.
  BtOk->setEnabled(false);
}

// Cancelling the save dialog only clears the status line. The stamp in the suggested name loses
// "/" and ":", which Windows does not allow in file names: 10:20:30 becomes 102030.
void TFImportarDocumentosPagar::PSalvaModeloPlanilha()
{
  QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  agora.remove('/').remove(':');
  const QString nome = TExecutorModal::FArquivoSalvar(this, QStringLiteral("Salvar (Informe o local para salvar a planilha)"),
                                                      QStringLiteral("ModeloEntradaDocPagar_") + agora + QStringLiteral(".xls"),
                                                      QStringLiteral("Arquivos XLS|*.xls"), QDir::homePath());
  if (!nome.isEmpty()) {
    try {
      TCursorEspera cursor;
      TGravaPlanilhaTexto modelo;
      modelo.NomePlanilha = QStringLiteral("Planilha1");
      modelo.LinhasCongeladas = 4;
      modelo.Colunas = int(std::size(kIpModelo));
      modelo.PDefine(2, 1, QStringLiteral("OS REGISTROS DEVEM SER INICIADOS A PARTIR DA 5º LINHA"));
      for (int c = 0; c < int(std::size(kIpModelo)); ++c) {
        const TIpColunaModelo& m = kIpModelo[c];
        // Rows 5 to 7 hold guidance in the area the import reads as data, so an import of the
        // template takes them for documents unless they are replaced.
        modelo.PDefine(4, c + 1, QString::fromUtf8(m.titulo));
        modelo.PDefine(5, c + 1, QString::fromUtf8(m.regra));
        modelo.PDefine(6, c + 1, QString::fromUtf8(m.exemplo));
        modelo.PDefine(7, c + 1, QString::fromUtf8(m.obrigatorio));
        // Widths follow the heading in characters, counted after fromUtf8 because accented letters
        // take two bytes: "FILIAL" gives 6 + 2 = 8 and is raised to 12, "CENTRO DE CUSTO" gives
        // 17.
        modelo.Larguras[c + 1] = std::max<double>(12, QString::fromUtf8(m.titulo).size() + 2);
      }
      modelo.PGrava(nome);
      TMessageUtil::FInformacao(QStringLiteral("Planilha exportada com sucesso."));
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
    }
  }
  BarraStatus->clear();
}
