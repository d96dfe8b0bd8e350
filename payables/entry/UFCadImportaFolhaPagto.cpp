/*
 * Works in two steps joined by m_registros. Choosing a workbook checks the settings, reads the
 * sheet and prepares the rows, or lists the suppliers that are not registered; OK then stamps the
 * branch, month and due date of the window on those rows and validates and writes them one by one,
 * reporting each in the grid. OK is enabled only by a successful read and goes off after an import
 * or a clear, which keeps the two steps in order. Enter on an input field validates it before the
 * base class goes on.
 */
#include "payables/entry/UFCadImportaFolhaPagto.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/entry/UfCadPaImportaFolhaPagto.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

TFCadImportaFolhaPagto* FCadImportaFolhaPagto = nullptr;

namespace {
const QString kFpErroLeitura = QStringLiteral("Ocorreu um erro na importação da planilha de documentos a pagar:");
const QString kFpFormato = QStringLiteral("dd/MM/yyyy");

QPushButton* fpBotao(QWidget* pai, const QString& texto, const char* nome)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

QLineEdit* fpEdit(QWidget* pai, const char* nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}
} // namespace

// Signals are connected before the starting values are set, so that filling in the branch code
// already runs the handlers that select it in the list. WA_DeleteOnClose makes closing destroy the
// window and its children.
TFCadImportaFolhaPagto::TFCadImportaFolhaPagto(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FCadImportaFolhaPagto"));
  setWindowTitle(QStringLiteral("Importar Folha de pagamento"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose);

  NomeArquivo = fpEdit(this, "NomeArquivo");
  NomeArquivo->setReadOnly(true);
  NomeArquivo->setFocusPolicy(Qt::NoFocus);
  BtLocalizar = fpBotao(this, QStringLiteral("..."), "BtLocalizar");
  BtLocalizar->setToolTip(QStringLiteral("Localizar Arquivo"));
  CodEmpresa = fpEdit(this, "CodEmpresa");
  CodEmpresa->setMaxLength(2);
  CodEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), CodEmpresa));
  MostraEmpresa = new TComboLookup(this);
  MostraEmpresa->setObjectName(QStringLiteral("MostraEmpresa"));
  mesAnoRef = fpEdit(this, "mesAnoRef");
  mesAnoRef->setInputMask(QStringLiteral("99/9999;_"));
  dtVenc = fpEdit(this, "dtVenc");
  dtVenc->setInputMask(QStringLiteral("99/99/9999;_"));
  btnBtConfigurar = fpBotao(this, QStringLiteral("Con&figurar"), "btnBtConfigurar");
  btnBtConfigurar->setToolTip(QStringLiteral("Configuração."));
  GridInformacoes = new QTableWidget(this);
  GridInformacoes->setObjectName(QStringLiteral("GridInformacoes"));
  GridInformacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridInformacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridInformacoes->verticalHeader()->setVisible(false);
  BtOk = fpBotao(this, QStringLiteral("&OK"), "BtOk");
  BtSair = fpBotao(this, QStringLiteral("&Sair"), "BtSair");
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setValue(0);
  BarraStatus = new QLabel(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
  BarraStatus->setFrameShape(QFrame::StyledPanel);

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 0, 0);
  g->addWidget(NomeArquivo, 0, 1, 1, 4);
  g->addWidget(BtLocalizar, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Filial"), this), 1, 0);
  g->addWidget(CodEmpresa, 1, 1);
  g->addWidget(MostraEmpresa, 1, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Mês Referencia"), this), 2, 0);
  g->addWidget(mesAnoRef, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Dt. Vencimento"), this), 2, 2);
  g->addWidget(dtVenc, 2, 3);
  g->addWidget(btnBtConfigurar, 2, 5);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BtOk);
  botoes->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(GridInformacoes, 1);
  v->addLayout(botoes);
  v->addWidget(Barra);
  v->addWidget(BarraStatus);
  resize(900, 480);

  pgEncheLista(conexao(), MostraEmpresa,
               QStringLiteral("Select CODEMPRESA, NOMEEMPRESA From FILIAIS Order By CODEMPRESA"), "CODEMPRESA",
               "NOMEEMPRESA");
  pgLigaCodigoLista(this, CodEmpresa, MostraEmpresa, nullptr, [this] { focusNextChild(); });
  // A code that makes a number selects its branch padded to two digits ("1" is
  // branch "01"); anything else leaves the list empty. Runs after the plain
  // selection of the link above.
  connect(CodEmpresa, &QLineEdit::textChanged, MostraEmpresa, [this](const QString& t) {
    bool numero = false;
    t.trimmed().toInt(&numero);
    MostraEmpresa->setKeyValue(numero ? QVariant(FZeroEsquerda(t.trimmed(), 2)) : QVariant());
  });
  connect(BtLocalizar, &QPushButton::clicked, this, &TFCadImportaFolhaPagto::BtLocalizarClick);
  connect(BtOk, &QPushButton::clicked, this, &TFCadImportaFolhaPagto::BtOkClick);
  connect(btnBtConfigurar, &QPushButton::clicked, this, &TFCadImportaFolhaPagto::btnBtConfigurarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

  TSessao* s = TSessao::get();
  CodEmpresa->setText(s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : EmpresaAtual);
  MostraEmpresa->setKeyValue(CodEmpresa->text());
  mesAnoRef->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
  // One month after today meets the rule of dtVencExit2 for the reference month just set:
  // addMonths shortens the day when needed, so 31/01/2025 gives 28/02/2025 and not a date in
  // March.
  dtVenc->setText(QDate::currentDate().addMonths(1).toString(kFpFormato));
  preparaResultado();
  GridInformacoes->setRowCount(1);
  BtOk->setEnabled(false);
}

TFCadImportaFolhaPagto::~TFCadImportaFolhaPagto()
{
  if (FCadImportaFolhaPagto == this) FCadImportaFolhaPagto = nullptr;
}

// Reuses the window when one exists. The QPointer turns null if WA_DeleteOnClose destroys the
// window during the modal run; one that was merely hidden still exists and is released by the last
// line.
void TFCadImportaFolhaPagto::FAbre()
{
  if (!FCadImportaFolhaPagto) FCadImportaFolhaPagto = new TFCadImportaFolhaPagto;
  QPointer<TFCadImportaFolhaPagto> janela = FCadImportaFolhaPagto;
  TExecutorModal::FExecuta(janela);
  if (janela && !janela->isVisible()) janela->deleteLater();
}

// Restores the eight result columns, needed after a failed read has left the single CPF column.
// QTableWidget::clear drops items and headers but keeps the row count, so callers set the rows
// afterwards.
void TFCadImportaFolhaPagto::preparaResultado()
{
  GridInformacoes->clear();
  GridInformacoes->setColumnCount(8);
  GridInformacoes->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Cod. Docto."),
                                              QStringLiteral("Tipo Docto."), QStringLiteral("Cod. Fornec."),
                                              QStringLiteral("Nome Fornec."), QStringLiteral("Conta caixa "),
                                              QStringLiteral("Valor"), QStringLiteral("Motivo")});
  const int larguras[] = {80, 80, 80, 80, 250, 80, 80, 300};
  for (int c = 0; c < 8; ++c) GridInformacoes->setColumnWidth(c, larguras[c]);
}

// Takes displayText because text() drops the unfilled positions of an input mask and shifts the
// rest. With the blanks kept, "_3/2024" becomes " 3/2024", and the month is still left(2) and the
// year mid(3).
QString TFCadImportaFolhaPagto::textoMascara(const QLineEdit* e) const
{
  QString t = e->displayText();
  t.replace(QLatin1Char('_'), QLatin1Char(' '));
  return t;
}

// Branch, month and due date stay as typed. The rows in m_registros stay too; the disabled OK
// button keeps them from being imported, and BtLocalizarClick empties them before the next read.
void TFCadImportaFolhaPagto::PLimpaTela()
{
  preparaResultado();
  GridInformacoes->setRowCount(1);
  NomeArquivo->clear();
  BtOk->setEnabled(false);
  Barra->setValue(0);
  BarraStatus->clear();
}

// With a file chosen, Esc only clears the window; the next Esc finds no file name and goes to the
// base class.
bool TFCadImportaFolhaPagto::FTeclaEsc()
{
  if (!NomeArquivo->text().isEmpty()) {
    PLimpaTela();
    TMessageUtil::PFoco(BtLocalizar);
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}

bool TFCadImportaFolhaPagto::FTeclaAcima()
{
  if (qobject_cast<QTableWidget*>(focusWidget())) return false;
  return TFrmBasico::FTeclaAcima();
}

// Validates the field being left. On a refusal it returns true without calling the base class, the
// validator having already put the focus back. With no branch code, Enter on the closed list opens
// it.
bool TFCadImportaFolhaPagto::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (deixado == MostraEmpresa && CodEmpresa->text().trimmed().isEmpty() && !MostraEmpresa->ListVisible()) {
    MostraEmpresa->showPopup();
    return true;
  }
  if (deixado == CodEmpresa || deixado == MostraEmpresa) {
    if (!FValidaFilial()) return true;
  } else if (deixado == mesAnoRef) {
    if (!mesAnoRefExit2()) return true;
  } else if (deixado == dtVenc) {
    if (!dtVencExit2()) return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// An empty code passes here; BtLocalizarClick is what refuses it. Otherwise the code is padded
// before the query, "1" becoming "01", and an unknown branch empties code and list together so
// that they agree.
bool TFCadImportaFolhaPagto::FValidaFilial()
{
  if (!CodEmpresa->isEnabled() || CodEmpresa->text().trimmed().isEmpty()) return true;
  const QString codigo = FZeroEsquerda(CodEmpresa->text().trimmed(), 2);
  CodEmpresa->setText(codigo);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Filial não encontrada."));
    CodEmpresa->clear();
    MostraEmpresa->setKeyValue(QVariant());
    TMessageUtil::PFoco(CodEmpresa);
    return false;
  }
  MostraEmpresa->setKeyValue(codigo);
  return true;
}

// Normalizes the reference and derives the due date from it. A missing year becomes the current
// one; two digits up to 50 mean 20xx, above that 19xx. "03/24" becomes "03/2024" with due date
// 01/04/2024, replacing whatever due date was there.
bool TFCadImportaFolhaPagto::mesAnoRefExit2()
{
  if (!mesAnoRef->isEnabled()) return true;
  const QString texto = textoMascara(mesAnoRef);
  const auto recusa = [&](const QString& m, bool limpa) {
    TMessageUtil::FAlerta(m);
    if (limpa) mesAnoRef->clear();
    TMessageUtil::PFoco(mesAnoRef);
    return false;
  };
  if (texto.trimmed() == QLatin1String("/")) return recusa(QStringLiteral("Mês/Ano não pode ficar em branco."), false);
  const QString mesTexto = FZeroEsquerda(texto.left(2).trimmed(), 2);
  QString ano = texto.mid(3).trimmed();
  if (ano.isEmpty()) ano = QString::number(QDate::currentDate().year());
  bool ok = false;
  const int mes = mesTexto.toInt(&ok);
  if (!ok || mes < 1 || mes > 12) return recusa(QStringLiteral("Mês inválido."), true);
  if (ano.size() != 2 && ano.size() != 4) return recusa(QStringLiteral("Ano inválido."), true);
  if (ano.size() == 2) ano = (ano.toInt() <= 50 ? QStringLiteral("20") : QStringLiteral("19")) + ano;
  // ok now tells about the year: four characters with a gap, such as "2 24", pass the length test
  // but make no number and are refused below.
  const QDate inicio(ano.toInt(&ok), mes, 1);
  if (!ok || !inicio.isValid()) return recusa(QStringLiteral("Mês/Ano inicial inválido."), true);
  mesAnoRef->setText(mesTexto + '/' + ano);
  dtVenc->setText(inicio.addMonths(1).toString(kFpFormato));
  return true;
}

// Holds the due date to the calendar month right after the reference month, whatever the day. An
// EErro from FCompletaData gets the same refusal as a date that does not parse.
bool TFCadImportaFolhaPagto::dtVencExit2()
{
  if (!dtVenc->isEnabled()) return true;
  const auto recusa = [&](const QString& m) {
    TMessageUtil::FAlerta(m);
    dtVenc->clear();
    TMessageUtil::PFoco(dtVenc);
    return false;
  };
  QString texto;
  try {
    texto = FCompletaData(textoMascara(dtVenc));
  } catch (const EErro&) {
    return recusa(QStringLiteral("Data inválida."));
  }
  const QDate venc = QDate::fromString(texto.trimmed(), kFpFormato);
  if (!venc.isValid()) return recusa(QStringLiteral("Data inválida."));
  dtVenc->setText(texto);
  const QString ref = textoMascara(mesAnoRef);
  // A blank reference gives zeros and so an invalid QDate, and the month check is skipped.
  const QDate inicio(ref.mid(3).trimmed().toInt(), ref.left(2).trimmed().toInt(), 1);
  if (inicio.isValid()) {
    const QDate seguinte = inicio.addMonths(1);
    // Counting year * 12 + month carries over the turn of the year: for reference 12/2024 the next
    // month is 01/2025, or 24301; 20/01/2025 gives the same and passes, 01/02/2025 gives 24302 and
    // is refused.
    const int a = venc.year() * 12 + venc.month(), b = seguinte.year() * 12 + seguinte.month();
    if (a > b) return recusa(QStringLiteral("Data de vencimento não pode ser maior que um mês após a data de referência."));
    if (a < b) return recusa(QStringLiteral("Data de vencimento não pode ser menor que um mês após a data de referência."));
  }
  return true;
}

void TFCadImportaFolhaPagto::btnBtConfigurarClick() { TfCadPaImportaFolhaPagto::FAbre(); }

// Branch and settings are checked before the file dialog because the read needs both. The settings
// are loaded again at each step, so changes made in the settings window count at once.
void TFCadImportaFolhaPagto::BtLocalizarClick()
{
  if (CodEmpresa->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não é possível importar o documento sem informar a filial."));
    return;
  }
  if (!TParametrosFolha::FLe(TConexoesPrograma::get()->DbOrvalis()).completos()) {
    TMessageUtil::FAlerta(kFpErroLeitura + QStringLiteral("\r\n") +
                          QStringLiteral("Existem paremetros obrigatórios desconfigurados. "));
    return;
  }
  const QString nome =
    TExecutorModal::FArquivoAbrir(this, QStringLiteral("Abrir"), QStringLiteral("Planilhas Excel (*.xls)|*.xls"));
  if (nome.isEmpty()) return;
  NomeArquivo->setText(nome);
  // Emptied before reading, so a failed read cannot leave the rows of an earlier workbook behind.
  m_registros.clear();
  preparaResultado();
  GridInformacoes->setRowCount(0);
  bool lida = false;
  {
    TCursorEspera cursor;
    lida = FCarregaPlanilhaFolha(nome);
  }
  BtOk->setEnabled(lida);
}

// A single row without a supplier refuses the whole workbook: the grid becomes a list of the CPFs
// to register, m_registros is emptied, and the throw leads to the same alert and false result as
// other read errors.
bool TFCadImportaFolhaPagto::FCarregaPlanilhaFolha(const QString& nome)
{
  try {
    const TParametrosFolha par = TParametrosFolha::FLe(TConexoesPrograma::get()->DbOrvalis());
    BarraStatus->setText(QStringLiteral("Processando Planilha..."));
    const int colunas = std::max(TLeitorPlanilha::FNumeroColuna(par.ColunaCpf), TLeitorPlanilha::FNumeroColuna(par.ColunaValor));
    const TPlanilhaLida p = TLeitorPlanilha::FLe(nome, colunas);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, hence at least
    // 1.
    Barra->setMaximum(std::max(1, p.ultimaLinha()));
    TImportaFolhaPagtoBO bo(TConexoesPrograma::get()->DbOrvalis());
    m_registros = bo.FPrepara(p, par, FZeroEsquerda(CodEmpresa->text().trimmed(), 2), textoMascara(mesAnoRef).trimmed(),
                              textoMascara(dtVenc).trimmed());
    preparaResultado();
    QStringList faltam;
    for (const TRegistroFolha& r : m_registros)
      if (!r.Encontrado) faltam << r.Cpf;
    if (!faltam.isEmpty()) {
      GridInformacoes->clear();
      GridInformacoes->setColumnCount(1);
      GridInformacoes->setHorizontalHeaderLabels({QStringLiteral("CPF / CNPJ Fornecedor")});
      GridInformacoes->setColumnWidth(0, 300);
      GridInformacoes->setRowCount(int(faltam.size()));
      for (int i = 0; i < faltam.size(); ++i) GridInformacoes->setItem(i, 0, new QTableWidgetItem(faltam[i]));
      m_registros.clear();
      throw EErro(QStringLiteral("Alguns \"CPF ou CNPJ\" de fornecedores não foram encontrados na base de dados, cadastre "
                                 "os seguintes fornecedores e tente novamente."));
    }
    GridInformacoes->setRowCount(1);
    Barra->setValue(0);
    BarraStatus->setText(QStringLiteral("Clique em OK para importar os documentos."));
    TMessageUtil::FInformacao(QStringLiteral("O arquivo está pronto para ser processado."));
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(kFpErroLeitura + QStringLiteral("\r\n") + e.mensagem());
    return false;
  }
}

void TFCadImportaFolhaPagto::BtOkClick() { PImportaFolha(); }

// Each row stands alone: a refused or failed one is reported and the loop goes on. Of three rows
// with the second refused, the grid shows Importado, Não Importado, Importado, and the success
// message is left out.
void TFCadImportaFolhaPagto::PImportaFolha()
{
  const QString filial = FZeroEsquerda(CodEmpresa->text().trimmed(), 2);
  const QString mes = textoMascara(mesAnoRef).trimmed();
  const QString venc = textoMascara(dtVenc).trimmed();
  const TParametrosFolha par = TParametrosFolha::FLe(TConexoesPrograma::get()->DbOrvalis());
  // The fields of the window can change after the workbook was read, so the values present at OK
  // replace those given to FPrepara, and the document code is formed again from the month.
  for (TRegistroFolha& r : m_registros) {
    r.Filial = filial;
    r.DtVenc = venc;
    r.MesRef = mes;
    r.CodDocto = TImportaFolhaPagtoBO::FCodDocto(par.CodDocto, mes);
  }
  bool todos = true;
  {
    TCursorEspera cursor;
    preparaResultado();
    GridInformacoes->setRowCount(0);
    TImportaFolhaPagtoBO bo(conexao());
    for (const TRegistroFolha& r : m_registros) {
      QString motivo;
      try {
        // An empty text lets the row be written; any other is the reason shown under Motivo. An
        // exception here also counts as a refusal.
        motivo = bo.FValida(r);
      } catch (const EErro& e) {
        motivo = e.mensagem();
      }
      bool importado = motivo.isEmpty();
      if (importado) {
        // ERecusaFolha only puts its own text in the grid; another EErro also raises an alert with
        // the details, while the grid gets a general text.
        try {
          bo.FGrava(r);
        } catch (const ERecusaFolha& e) {
          importado = false;
          motivo = e.mensagem();
        } catch (const EErro& e) {
          TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao gravar o documento no banco de dados:\r\n") + e.mensagem());
          importado = false;
          motivo = QStringLiteral("Ocorreu um erro ao gravar o documento no banco de dados.");
        }
      }
      todos = todos && importado;
      const int l = GridInformacoes->rowCount();
      GridInformacoes->setRowCount(l + 1);
      const QStringList textos = {importado ? QStringLiteral("Importado") : QStringLiteral("Não Importado"), r.CodDocto,
                                  r.TipoDocto, r.CodFornec, r.NomeFornec, r.ContaCaixa, r.Valor, motivo};
      for (int c = 0; c < textos.size(); ++c) GridInformacoes->setItem(l, c, new QTableWidgetItem(textos[c]));
    }
  }
  if (todos) TMessageUtil::PMostra(TTipoMensagem::Informacao, TituloSistema, QStringLiteral("O arquivo foi importado com sucesso"));
  BarraStatus->clear();
  Barra->setValue(Barra->maximum());
  // The rows stay in m_registros, so OK goes off to keep a second click from sending them again.
  BtOk->setEnabled(false);
}
