/*
 * Builds the forecast window, checks what the user typed, hands the parameters to
 * TGeracaoPrevisoesBO::FGerar and lists the forecasts it returns. The same FValida methods serve
 * two paths: FTeclaEnter runs the one for the focused field before moving on, and BtGerarClick
 * runs them in sequence before generating. FValidaMesAno must succeed before FValidaDia, because
 * it fills m_mesFinal and m_anoFinal, which the day check and the generation read. The window
 * alternates between m_painel, where data is entered, and GridInformacoes, where results appear;
 * BtVoltarClick returns to the first. m_gerando marks a running generation and holds back closing,
 * Esc and a second start.
 */
#include "payables/entry/UFGeracaoPrevisoes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

// Set at the end of the constructor and reset by the destructor, so it is null until a window has
// been fully built.
TFGeracaoPrevisoes* FGeracaoPrevisoes = nullptr;

namespace {

// Used both to read and to write dates, so a text written back to a field can be read again by
// pvLeData.
const QString kPvFormatoData = QStringLiteral("dd/MM/yyyy");

// Tells whether a masked field is still blank. Testing for an empty string is not enough, since
// the mask's separators remain in the text: an untouched MesAno returns "/". An empty string also
// counts as blank.
bool pvSemDigito(const QString& t)
{
  for (QChar c : t)
    if (c.isDigit()) return false;
  return true;
}

// Text that does not match the format gives an invalid QDate instead of an error, so callers have
// to test isValid().
QDate pvLeData(const QString& t) { return QDate::fromString(t, kPvFormatoData); }

} // namespace

// The lists are filled before aplicaFornecedorGravado runs, because that method selects a type in
// MostraTipoDoc. The child widgets belong to this window or to m_painel, and Qt frees them with
// it.
TFGeracaoPrevisoes::TFGeracaoPrevisoes(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Geração de Previsões"));
  m_painel = new QWidget(this);
  DataIni = pgEditData(m_painel, "DataIni");
  DataFim = pgEditData(m_painel, "DataFim");
  for (QLineEdit* e : {DataIni, DataFim})
    e->setToolTip(QStringLiteral("Verifica a data de vencimento dos documentos anteriores para cálculo da média"));
  MesAno = new QLineEdit(m_painel);
  MesAno->setObjectName(QStringLiteral("MesAno"));
  // Digits are optional at each position, so partial input such as "3/" is possible and
  // FValidaMesAno has to complete it.
  MesAno->setInputMask(QStringLiteral("99/9999;_"));
  MesAno->setToolTip(QStringLiteral("Data limite das previsões"));
  DiaVencimento = new TNumEdit(m_painel);
  DiaVencimento->setObjectName(QStringLiteral("DiaVencimento"));
  DiaVencimento->setDecimals(0);
  DiaVencimento->setMaxLength(2);
  dbgFiltroFilial = new QListWidget(m_painel);
  dbgFiltroFilial->setObjectName(QStringLiteral("dbgFiltroFilial"));
  chbTodasFiliais = new QCheckBox(QStringLiteral("Todas"), m_painel);
  chbTodasFiliais->setObjectName(QStringLiteral("chbTodasFiliais"));
  SelecionarTodos = new QCheckBox(QStringLiteral("Selecionar todas contas caixa"), m_painel);
  SelecionarTodos->setObjectName(QStringLiteral("SelecionarTodos"));
  ListaContas = new QListWidget(m_painel);
  ListaContas->setObjectName(QStringLiteral("ListaContas"));
  TipoDocto = new QLineEdit(m_painel);
  TipoDocto->setObjectName(QStringLiteral("TipoDocto"));
  TipoDocto->setMaxLength(2);
  pgMaiusculas(TipoDocto);
  MostraTipoDoc = new TComboLookup(m_painel);
  MostraTipoDoc->setObjectName(QStringLiteral("MostraTipoDoc"));
  CodFornec = new QLineEdit(m_painel);
  CodFornec->setObjectName(QStringLiteral("CodFornec"));
  CodFornec->setMaxLength(6);
  pgMaiusculas(CodFornec);
  MostraFornec = new QLineEdit(m_painel);
  MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
  // Display only: the name is filled from the supplier code by the search, the check or the stored
  // supplier.
  MostraFornec->setEnabled(false);
  BtGerar = pgBotao(this, QStringLiteral("&Gerar previsões"), "BtGerar");
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtVoltar = pgBotao(this, QStringLiteral("&Voltar"), "BtVoltar");
  BtVoltar->hide();
  BarraStatus = new QStatusBar(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
  // The gauge shows only while a generation runs.
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setValue(0);
  Barra->hide();
  GridInformacoes = new QTableWidget(this);
  GridInformacoes->setObjectName(QStringLiteral("GridInformacoes"));
  GridInformacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridInformacoes->verticalHeader()->hide();
  GridInformacoes->hide();

  auto* g = new QGridLayout(m_painel);
  auto rot = [this](const QString& t) { return new QLabel(t, m_painel); };
  g->addWidget(rot(QStringLiteral("Período de análise")), 0, 0);
  g->addWidget(DataIni, 0, 1);
  g->addWidget(DataFim, 0, 2);
  g->addWidget(rot(QStringLiteral("Mês/ano final")), 1, 0);
  g->addWidget(MesAno, 1, 1);
  g->addWidget(rot(QStringLiteral("Dia vencimento")), 1, 2);
  g->addWidget(DiaVencimento, 1, 3);
  g->addWidget(rot(QStringLiteral("Filiais")), 2, 0);
  g->addWidget(chbTodasFiliais, 2, 1);
  g->addWidget(dbgFiltroFilial, 3, 0, 1, 2);
  g->addWidget(SelecionarTodos, 2, 2);
  g->addWidget(ListaContas, 3, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Tipo")), 4, 0);
  g->addWidget(TipoDocto, 4, 1);
  g->addWidget(MostraTipoDoc, 4, 2, 1, 2);
  g->addWidget(rot(QStringLiteral("Tipo de documento será utilizado apenas para previsão de contas a pagar")), 5, 0, 1, 4);
  g->addWidget(rot(QStringLiteral("Fornecedor")), 6, 0);
  g->addWidget(CodFornec, 6, 1);
  g->addWidget(MostraFornec, 6, 2, 1, 2);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QPushButton* b : {BtGerar, BtLimpar, BtSair, BtVoltar}) botoes->addWidget(b);
  auto* v = new QVBoxLayout(this);
  // The panel and the grid share this column and are shown one at a time, so hiding one gives its
  // room to the other.
  v->addWidget(m_painel);
  v->addWidget(GridInformacoes, 1);
  v->addLayout(botoes);
  v->addWidget(Barra);
  v->addWidget(BarraStatus);

  // Branches, with a mark each.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CodEmpresa, CodEmpresa||' - '||NomeEmpresa As Empresa From Filiais Order By CodEmpresa"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    auto* item = new QListWidgetItem(q.Fields(1).AsString().trimmed(), dbgFiltroFilial);
    // The bare code travels with the row, so filiaisMarcadas does not have to cut it out of the
    // displayed "code - name" text.
    item->setData(Qt::UserRole, q.Fields(0).AsString().trimmed());
    item->setCheckState(Qt::Unchecked);
  }
  // With a single branch there is nothing to choose. The row stays unmarked and disabled, and
  // filiaisMarcadas returns it regardless of its mark.
  if (dbgFiltroFilial->count() <= 1) {
    chbTodasFiliais->setEnabled(false);
    dbgFiltroFilial->setEnabled(false);
  }
  // Debit cash accounts of seven characters.
  q.setSQL(QStringLiteral("Select ContaCx, Descricao, DC From PContas Where DC = 'D' Order By ContaCx"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString conta = q.Fields(0).AsString().trimmed();
    if (conta.size() != 7) continue;
    // The account is shown in groups of two, two and three characters: "1234567" becomes
    // "12.34.567", followed by up to 24 characters of the description and the DC value in
    // brackets. The ungrouped code is kept in the row's data for the generation.
    const QString texto = conta.left(2) + '.' + conta.mid(2, 2) + '.' + conta.mid(4) + QStringLiteral("  ") +
                          q.Fields(1).AsString().left(24) + QStringLiteral("-(") + q.Fields(2).AsString().trimmed() + ')';
    auto* item = new QListWidgetItem(texto, ListaContas);
    item->setData(Qt::UserRole, conta);
    item->setCheckState(Qt::Unchecked);
  }
  // Types no real payable uses.
  pgEncheLista(conexao(), MostraTipoDoc,
               QStringLiteral("Select desctipo, tipodocto From TipoDoc where tipodocto not in ('CF','NF') and tipodocto not in "
                              "(Select Distinct TipoDocto From DocuPag Where (Sist_Manu <> 'P' or Sist_manu Is Null)) "
                              "Order By desctipo"),
               "TIPODOCTO", "DESCTIPO");
  pgLigaCodigoLista(this, TipoDocto, MostraTipoDoc, {}, [this] { CodFornec->setFocus(); });
  // Removes the old supplier's name once the code is emptied, including when recusa clears the
  // field after a failed lookup.
  connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) MostraFornec->clear();
  });
  // toggled fires only when the state changes. Unchecking a box that is already unchecked leaves
  // the rows alone, which is why BtLimparClick also unmarks them itself.
  connect(chbTodasFiliais, &QCheckBox::toggled, this, [this](bool sim) {
    for (int i = 0; i < dbgFiltroFilial->count(); ++i) dbgFiltroFilial->item(i)->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
  });
  connect(SelecionarTodos, &QCheckBox::toggled, this, [this](bool sim) {
    for (int i = 0; i < ListaContas->count(); ++i) ListaContas->item(i)->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
  });
  connect(BtGerar, &QPushButton::clicked, this, &TFGeracaoPrevisoes::BtGerarClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFGeracaoPrevisoes::BtLimparClick);
  connect(BtVoltar, &QPushButton::clicked, this, &TFGeracaoPrevisoes::BtVoltarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // m_hoje is not set yet at this point, so the workstation's day is used. A later setDataAtual
  // does not change the day shown until the field is reset.
  DiaVencimento->setValue(hoje().day());
  aplicaFornecedorGravado();
  FGeracaoPrevisoes = this;
}

TFGeracaoPrevisoes::~TFGeracaoPrevisoes()
{
  // The pointer is reset only if it still refers to this window, so destroying an older one does
  // not lose a newer one.
  if (FGeracaoPrevisoes == this) FGeracaoPrevisoes = nullptr;
}

void TFGeracaoPrevisoes::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

// When a supplier is stored, shows it with its type and locks the three fields. FValidaTipo and
// FValidaFornecedor then accept them without checking, because they skip disabled fields. With
// none stored, the fields are enabled and keep their current text.
void TFGeracaoPrevisoes::aplicaFornecedorGravado()
{
  const auto [fornec, tipo] = TGeracaoPrevisoesBO::FFornecedorTipo(conexao());
  const bool fixo = !fornec.isEmpty();
  if (fixo) {
    TipoDocto->setText(tipo);
    MostraTipoDoc->setKeyValue(tipo);
    CodFornec->setText(fornec);
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select Nome From Fornece Where CodFornec = :CodFornec"));
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(fornec);
    q.Open();
    // A stored code without a row in Fornece still locks the fields, but with an empty name.
    MostraFornec->setText(q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed());
  }
  TipoDocto->setEnabled(!fixo);
  MostraTipoDoc->setEnabled(!fixo);
  CodFornec->setEnabled(!fixo);
}

// Shows the alert, optionally empties the field and puts the focus there. It returns false in
// every case so that a check can end with "return recusa(...)". The limpa flag has an effect only
// on a QLineEdit; for another kind of widget it is ignored.
bool TFGeracaoPrevisoes::recusa(QWidget* campo, const QString& mensagem, bool limpa, const QString& titulo)
{
  TMessageUtil::PMostra(TTipoMensagem::Alerta, titulo.isEmpty() ? QStringLiteral("Atenção") : titulo, mensagem);
  if (limpa)
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

bool TFGeracaoPrevisoes::FValidaDataIni()
{
  if (pvSemDigito(DataIni->text())) {
    // A blank start means "from the beginning". The comparison with the end date is left to
    // FValidaDataFim, which BtGerarClick runs next.
    DataIni->setText(QStringLiteral("01/01/1950"));
    return true;
  }
  // The completed text is written back before it is read, so the user sees the date that is
  // actually being checked.
  DataIni->setText(pgCompletaData(DataIni->text()));
  if (!pvLeData(DataIni->text()).isValid()) return recusa(DataIni, QStringLiteral("Data Inicial inválida!"), true);
  // The end may still be blank while the user is on the first field; the order is then not tested
  // here.
  const QDate fim = pvLeData(DataFim->text());
  if (fim.isValid() && pvLeData(DataIni->text()) > fim)
    return recusa(DataIni, QStringLiteral("Data Inicial não pode ser maior que a Data Final!"), true);
  return true;
}

bool TFGeracaoPrevisoes::FValidaDataFim()
{
  // BtGerarClick never gets here with a blank start, since FValidaDataIni has filled it by then.
  // This refusal is for Enter pressed on the end date while the start is empty.
  if (pvSemDigito(DataIni->text())) {
    DataFim->clear();
    return recusa(DataIni, QStringLiteral("Data inicial não pode ficar em branco."), false);
  }
  // A blank end date becomes today, the latest date the last check below accepts.
  if (pvSemDigito(DataFim->text())) DataFim->setText(hoje().toString(kPvFormatoData));
  DataFim->setText(pgCompletaData(DataFim->text()));
  const QDate fim = pvLeData(DataFim->text());
  if (!fim.isValid()) return recusa(DataFim, QStringLiteral("Data final inválida!"), true);
  // Equal dates pass this test; BtGerarClick later refuses a period for which FMesesAnalise gives
  // no months.
  if (pvLeData(DataIni->text()) > fim)
    return recusa(DataFim, QStringLiteral("Data final não pode ser menor que a Data inicial!"), true);
  if (fim > hoje()) return recusa(DataFim, QStringLiteral("Data final não pode ser maior que a data atual."), true);
  return true;
}

// Completes and checks the last forecast month, which must come after the current one. For
// example, "8/" typed in May 2030 gets month "08" and year "2030", is tried as 01/08/2030 and ends
// up as m_mesFinal 8 and m_anoFinal 2030.
bool TFGeracaoPrevisoes::FValidaMesAno()
{
  const QString texto = MesAno->text();
  if (pvSemDigito(texto)) return recusa(MesAno, QStringLiteral("Mês/Ano não pode ficar em branco!"), true);
  const QStringList partes = texto.split('/');
  QString mes = partes.value(0).trimmed().remove('_');
  QString ano = partes.value(1).trimmed().remove('_');
  mes = mes.rightJustified(2, '0');
  if (ano.isEmpty()) ano = QString::number(hoje().year());
  bool ok = false;
  const int m = mes.toInt(&ok);
  if (!ok || m < 1 || m > 12) return recusa(MesAno, QStringLiteral("Mês inválido!"), true);
  // A one-digit year is refused here; years of two digits or more go on to FCompletaData.
  if (ano.size() < 2) return recusa(MesAno, QStringLiteral("Ano inválido!"), true);
  QDate primeiro;
  // An EErro from the completion is swallowed on purpose: primeiro stays invalid and the test
  // below gives the user the ordinary refusal.
  try {
    primeiro = pvLeData(FCompletaData(QStringLiteral("01/") + mes + '/' + ano));
  } catch (const EErro&) {
  }
  if (!primeiro.isValid()) return recusa(MesAno, QStringLiteral("Mês/Ano final inválido!"), true);
  MesAno->setText(primeiro.toString(QStringLiteral("MM/yyyy")));
  const QDate ultimo(primeiro.year(), primeiro.month(), primeiro.daysInMonth());
  // Two tests are needed. On 10/05/2030, 04/2030 ends on 30/04 and fails the first; 05/2030 ends
  // on 31/05, after today, and is caught by the second; 06/2030 passes.
  if (ultimo < hoje() || (primeiro.year() == hoje().year() && primeiro.month() == hoje().month()))
    return recusa(MesAno, QStringLiteral("Mês/ano final não pode ser menor ou igual ao mês/ano atual!"), true);
  // Stored only after every test has passed. A refused entry leaves the previous values in place,
  // so they may be used only after this method returns true.
  m_mesFinal = primeiro.month();
  m_anoFinal = primeiro.year();
  return true;
}

// Checks the range 1 to 31 and, if the final month is the month of DataMovAtual, the complete date
// as well. For other months the day is not compared with the month's length, so 31 is accepted for
// a 30-day month and handed on as typed.
bool TFGeracaoPrevisoes::FValidaDia()
{
  const int dia = int(DiaVencimento->Value());
  if (dia < 1 || dia > 31) {
    DiaVencimento->setValue(hoje().day());
    return recusa(DiaVencimento, QStringLiteral("Dia inválido!"), false);
  }
  // If DataMovAtual cannot be read as a date, or no final month has been accepted yet, the
  // complete date is not tested.
  const QDate mov = pvLeData(DataMovAtual);
  if (mov.isValid() && m_mesFinal == mov.month() && m_anoFinal == mov.year()) {
    const QDate d(m_anoFinal, m_mesFinal, dia);
    if (!d.isValid()) return recusa(DiaVencimento, QStringLiteral("Dia inválido para este Mês/ano!"), false);
    if (d < hoje()) return recusa(DiaVencimento, QStringLiteral("Data do vencimento não pode ser menor do que a data atual!"), false);
  }
  return true;
}

bool TFGeracaoPrevisoes::FValidaTipo()
{
  // A disabled field holds the stored type, which may be missing from the list and is not looked
  // up.
  if (!TipoDocto->isEnabled()) return true;
  const QString tipo = TipoDocto->text().trimmed();
  if (tipo.isEmpty()) return recusa(TipoDocto, QStringLiteral("Tipo de documento não pode ficar em branco!"), false);
  // The type must be among the entries of MostraTipoDoc. One that exists in TipoDoc but was left
  // out by the list's query is therefore refused too.
  for (int i = 0; i < MostraTipoDoc->count(); ++i)
    if (MostraTipoDoc->itemData(i).toString().trimmed() == tipo) return true;
  return recusa(TipoDocto, QStringLiteral("Tipo de documento não cadastrado!"), true);
}

// With saindoComEnter, a blank code opens the supplier search, and leaving it without a choice
// returns false with no message. BtGerarClick passes false, so there a blank code gets the alert
// instead.
bool TFGeracaoPrevisoes::FValidaFornecedor(bool saindoComEnter)
{
  if (!CodFornec->isEnabled()) return true;
  if (saindoComEnter && CodFornec->text().trimmed().isEmpty()) {
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) return false;
  }
  const QString codigo = CodFornec->text().trimmed();
  if (codigo.isEmpty()) return recusa(CodFornec, QStringLiteral("Fornecedor não pode ficar em branco."), false);
  // The adjusted code goes back into the field first, and the query then reads it from there, so
  // the screen and the lookup agree.
  CodFornec->setText(FZeroEsquerda(codigo, 6));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CodFornec, Nome From Fornece Where CodFornec = :CodFornec"));
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(CodFornec->text());
  q.Open();
  if (q.IsEmpty()) return recusa(CodFornec, QStringLiteral("Fornecedor não encontrado."), true);
  MostraFornec->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

// With several branches, returns the codes of the marked rows. The result may be empty;
// BtGerarClick does not refuse that, unlike an empty account list, and passes it to FGerar.
QStringList TFGeracaoPrevisoes::filiaisMarcadas() const
{
  QStringList r;
  if (dbgFiltroFilial->count() == 1) return {dbgFiltroFilial->item(0)->data(Qt::UserRole).toString()};
  for (int i = 0; i < dbgFiltroFilial->count(); ++i)
    if (dbgFiltroFilial->item(i)->checkState() == Qt::Checked) r << dbgFiltroFilial->item(i)->data(Qt::UserRole).toString();
  return r;
}

QStringList TFGeracaoPrevisoes::contasMarcadas() const
{
  QStringList r;
  for (int i = 0; i < ListaContas->count(); ++i)
    if (ListaContas->item(i)->checkState() == Qt::Checked) r << ListaContas->item(i)->data(Qt::UserRole).toString();
  return r;
}

void TFGeracaoPrevisoes::BtGerarClick()
{
  if (m_gerando) return;
  // Evaluation stops at the first refusal, so the user sees one message at a time. The order
  // matters: a blank start is filled before the end is compared with it, and the final month is
  // stored before the day is checked.
  if (!FValidaDataIni() || !FValidaDataFim() || !FValidaMesAno() || !FValidaDia() || !FValidaTipo() ||
      !FValidaFornecedor(false))
    return;
  const QStringList contas = contasMarcadas();
  if (contas.isEmpty()) {
    recusa(ListaContas, QStringLiteral("Selecione ao menos uma conta caixa."), false);
    return;
  }
  const QDate ini = pvLeData(DataIni->text());
  const QDate fim = pvLeData(DataFim->text());
  // FGerar is not called unless the period yields at least one month of analysis.
  if (TGeracaoPrevisoesBO::FMesesAnalise(ini, fim) <= 0) {
    recusa(DataFim, QStringLiteral("O período de análise precisa ter datas inicial e final diferentes."), false);
    return;
  }
  TParametrosPrevisao p;
  p.DataIni = ini;
  p.DataFim = fim;
  p.MesFinal = m_mesFinal;
  p.AnoFinal = m_anoFinal;
  p.DiaVencimento = int(DiaVencimento->Value());
  p.DataMovimento = pvLeData(DataMovAtual);
  p.Filiais = filiaisMarcadas();
  p.Contas = contas;
  p.TipoDocto = TipoDocto->text().trimmed();
  p.CodFornec = CodFornec->text().trimmed();
  p.CodOper = FBuscaValorCampo(QStringLiteral("PARAPAG"), QStringLiteral("OPENTDOCPAGAR"), conexao()).trimmed();
  p.Usuario = UsuarioAtual;

  // From here until it is reset, FPodeFechar refuses to close the window and FTeclaEsc does
  // nothing.
  m_gerando = true;
  for (QPushButton* b : {BtGerar, BtLimpar, BtSair}) b->setEnabled(false);
  Barra->setValue(0);
  Barra->show();
  QList<TPrevisaoGravada> gravadas;
  bool falhou = false;
  try {
    gravadas = TGeracaoPrevisoesBO::FGerar(conexao(), p, [this](const QString& fase, int feitos, int total) {
      BarraStatus->showMessage(fase);
      // The maximum is kept at 1 or more, because a QProgressBar whose minimum and maximum are
      // both 0 shows a busy indicator instead of progress.
      Barra->setMaximum(qMax(total, 1));
      Barra->setValue(feitos);
      // repaint draws at once. The generation runs inside this click, so an ordinary update would
      // wait for the event loop and the gauge would appear frozen.
      Barra->repaint();
      BarraStatus->repaint();
    });
  } catch (const EGeracaoPrevisoes& erro) {
    // The failure is only noted here, so that the buttons and the gauge are restored below by the
    // same lines as after a success.
    falhou = true;
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          QStringLiteral("Ocorreu o seguinte erro ao gerar as previsões:\r\n") + erro.texto());
  }
  m_gerando = false;
  for (QPushButton* b : {BtGerar, BtLimpar, BtSair}) b->setEnabled(true);
  Barra->hide();
  Barra->setValue(0);
  BarraStatus->clearMessage();
  // After an error the typed values stay on screen, so the user can correct them and try again.
  if (falhou) return;
  if (gravadas.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          QStringLiteral("Não foram encontradas movimentações com estes dados para gerar previsões."));
    BtLimparClick();
    return;
  }
  // clear() also removes the header texts, so they are set again for each generation.
  GridInformacoes->clear();
  GridInformacoes->setColumnCount(6);
  GridInformacoes->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Tipo Docto."),
                                              QStringLiteral("Documento"), QStringLiteral("Valor"),
                                              QStringLiteral("Conta Caixa"), QStringLiteral("Vencimento")});
  GridInformacoes->setRowCount(int(gravadas.size()));
  // Values are shown in Brazilian form whatever the workstation's locale: 1234.5 appears as
  // "1.234,50".
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (int i = 0; i < gravadas.size(); ++i) {
    const TPrevisaoGravada& g = gravadas[i];
    const QStringList c = {g.CodEmpresa, g.TipoDocto, g.CodDocto, br.toString(g.Valor, 'f', 2), g.ContaCxa,
                           g.Vencimento.toString(kPvFormatoData)};
    for (int k = 0; k < c.size(); ++k) GridInformacoes->setItem(i, k, new QTableWidgetItem(c[k]));
  }
  // Switches to the result view, where BtVoltar is the one button left.
  m_painel->hide();
  GridInformacoes->show();
  BtVoltar->show();
  for (QPushButton* b : {BtGerar, BtLimpar, BtSair}) b->hide();
  TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                        QStringLiteral("Previsões gravadas com sucesso."));
  // Reads the stored supplier and type again after the generation, so the fields are already
  // locked or free when the user goes back to the panel.
  aplicaFornecedorGravado();
}

// Undoes the switch made after a generation. The panel is shown before BtLimparClick runs, since
// that method sends the focus to DataIni, which lies on it.
void TFGeracaoPrevisoes::BtVoltarClick()
{
  for (QPushButton* b : {BtGerar, BtLimpar, BtSair}) b->show();
  BtVoltar->hide();
  GridInformacoes->hide();
  m_painel->show();
  BtLimparClick();
}

// Empties the dates and marks and puts today's day back. TipoDocto and CodFornec are not emptied;
// they change only if a stored supplier is applied at the end.
void TFGeracaoPrevisoes::BtLimparClick()
{
  DataIni->clear();
  DataFim->clear();
  MesAno->clear();
  DiaVencimento->setValue(hoje().day());
  SelecionarTodos->setChecked(false);
  // Needed even after the box is unchecked: rows marked one by one leave SelecionarTodos
  // unchecked, so its signal would not reach them.
  for (int i = 0; i < ListaContas->count(); ++i) ListaContas->item(i)->setCheckState(Qt::Unchecked);
  chbTodasFiliais->setChecked(false);
  if (dbgFiltroFilial->count() > 1)
    for (int i = 0; i < dbgFiltroFilial->count(); ++i) dbgFiltroFilial->item(i)->setCheckState(Qt::Unchecked);
  TMessageUtil::PFoco(DataIni);
  aplicaFornecedorGravado();
}

// Enter checks the focused field and moves on only if it is accepted. It returns true even after a
// refusal, because the key has been dealt with and recusa has already placed the focus.
bool TFGeracaoPrevisoes::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (f == DataIni) {
    if (FValidaDataIni()) DataFim->setFocus();
    return true;
  }
  if (f == DataFim) {
    if (FValidaDataFim()) MesAno->setFocus();
    return true;
  }
  if (f == MesAno) {
    if (FValidaMesAno()) DiaVencimento->setFocus();
    return true;
  }
  if (f == DiaVencimento) {
    // The next control is left to the tab order, since the branch list and its box may be
    // disabled.
    if (FValidaDia()) focusNextChild();
    return true;
  }
  if (f == TipoDocto) {
    if (FValidaTipo()) CodFornec->setFocus();
    return true;
  }
  if (f == CodFornec) {
    if (FValidaFornecedor(true)) BtGerar->setFocus();
    return true;
  }
  if (pgClicaBotao(f)) return true;
  return TFrmBasico::FTeclaEnter();
}

// Esc goes back one step at a time: from the results to the panel, from a filled panel to a
// cleared one, and from there to the base class. Marks set on single rows, the due day, the type
// and the supplier do not count as filled.
bool TFGeracaoPrevisoes::FTeclaEsc()
{
  // The key is swallowed during a generation, so the fields are not cleared while it runs.
  if (m_gerando) return true;
  if (GridInformacoes->isVisible()) {
    BtVoltarClick();
    return true;
  }
  if (pvSemDigito(DataIni->text()) && pvSemDigito(DataFim->text()) && pvSemDigito(MesAno->text()) &&
      !SelecionarTodos->isChecked())
    return TFrmBasico::FTeclaEsc();
  BtLimparClick();
  return true;
}
