/*
 * Shows the filter window of the summarised accounts-payable report, checks what was typed and
 * hands the result to TRelApSinDados for querying and printing. The constructor builds the
 * widgets, reads the parameters and branches that decide which fields are shown or open, and ends
 * by resetting the filters. Imprimir then runs one chain: every field is validated, the fields
 * become a TFiltroRelApSin, the print dialog sets the global OpcaoImpressao, the daily summary is
 * built and TPrintFast receives it. Validation also rewrites fields, padding codes and filling
 * blank dates, so the filter has to be read after it. m_ocupado marks a run in progress and holds
 * back a second Imprimir and the normal work of Esc.
 */
#include "payables/queries/UFRelApSin.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

// Has to agree with the 99/99/9999 input mask of the date fields, because their text is parsed
// with this format as it stands.
const QString kRaSinData = QStringLiteral("dd/MM/yyyy");

// Only the debit accounts of seven digits are offered and accepted.
const char* const kRaSinContas = "SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE CHAR_LENGTH(TRIM(CONTACX)) = 7 AND DC = 'D' "
                                 "ORDER BY DESCRICAO";

// An untouched masked date still returns its separators, "//", so a plain isEmpty() would take it
// for filled. Slashes and blanks are removed first; "//" gives an empty string and counts as
// blank, while "05//" leaves "05" and does not.
bool raSinVazia(const QLineEdit* e) { return QString(e->text()).remove(u'/').remove(u'_').trimmed().isEmpty(); }

} // namespace

// The order of the steps matters: object names come before the lists that copy them, the branch
// list is filled before its entries are counted, and PInicializa comes last because it touches
// nearly every widget and reads m_abreListasFiliais.
TFRelApSin::TFRelApSin(QWidget* pai)
  : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>()), PFApSin(std::make_unique<TPrintFast>())
{
  setWindowTitle(QStringLiteral("Relatório de Contas a Pagar Sintético"));
  setObjectName(QStringLiteral("FRelApSin"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  const auto edit = [](int tamanho) {
    auto* e = new QLineEdit;
    e->setMaxLength(tamanho);
    return e;
  };
  // These lengths go with the checks in FValidaCampo, which pads branch and currency to 2
  // characters and supplier type to 3, and accepts only accounts of 7.
  CodEmpresa1 = edit(2);
  CodEmpresa2 = edit(2);
  TipoDocto = edit(2);
  ContaCx = edit(7);
  MostraCC = new TComboLookup;
  MostraCC->setObjectName(QStringLiteral("MostraCC"));
  TipoFor = edit(3);
  CodMoeda = edit(2);
  DataIni = new QLineEdit;
  DataFim = new QLineEdit;
  DataIniEmi = new QLineEdit;
  DataFimEmi = new QLineEdit;
  DataIniEnt = new QLineEdit;
  DataFimEnt = new QLineEdit;
  DataIniEnt->setObjectName(QStringLiteral("DataIniEnt"));
  DataFimEnt->setObjectName(QStringLiteral("DataFimEnt"));
  CodEmpresa1->setObjectName(QStringLiteral("CodEmpresa1"));
  CodEmpresa2->setObjectName(QStringLiteral("CodEmpresa2"));
  for (QLineEdit* d : {DataIni, DataFim, DataIniEmi, DataFimEmi, DataIniEnt, DataFimEnt})
    d->setInputMask(QStringLiteral("99/99/9999;_"));
  // The list takes the object name of its code field as help keyword, so each code field must have
  // been named before this is called for it; otherwise the keyword would be empty.
  const auto lista = [this](const char* nome, QLineEdit* codigo) {
    auto* c = new TComboLookup;
    c->setObjectName(QString::fromLatin1(nome));
    c->setHelpKeyword(codigo->objectName());
    c->setMinimumWidth(160);
    return c;
  };
  TipoDocto->setObjectName(QStringLiteral("TipoDocto"));
  TipoFor->setObjectName(QStringLiteral("TipoFor"));
  CodMoeda->setObjectName(QStringLiteral("CodMoeda"));
  ContaCx->setObjectName(QStringLiteral("ContaCx"));
  MostraFilial1 = lista("MostraFilial1", CodEmpresa1);
  MostraFilial2 = lista("MostraFilial2", CodEmpresa2);
  MostraTipoDoc = lista("MostraTipoDoc", TipoDocto);
  MostraTipoFor = lista("MostraTipoFor", TipoFor);
  MostraMoeda = lista("MostraMoeda", CodMoeda);
  MostraCC->setHelpKeyword(ContaCx->objectName());
  pgMaiusculas(TipoDocto);
  int l = 0;
  auto* rotuloFilial = new QLabel(QStringLiteral("Filial"));
  auto* rotuloA = new QLabel(QStringLiteral("a"));
  g->addWidget(rotuloFilial, l, 0);
  g->addWidget(CodEmpresa1, l, 1);
  g->addWidget(MostraFilial1, l, 2);
  g->addWidget(rotuloA, l, 3);
  g->addWidget(CodEmpresa2, l, 4);
  g->addWidget(MostraFilial2, l, 5);
  // Lies in the same grid row as the branch fields, over columns 1 to 5, and stays hidden until
  // the window finds that there is a single branch to show.
  EditMatriz = new QLabel;
  EditMatriz->setObjectName(QStringLiteral("EditMatriz"));
  EditMatriz->setVisible(false);
  g->addWidget(EditMatriz, l++, 1, 1, 5);
  for (auto [rotulo, codigo, mostra] : std::initializer_list<std::tuple<const char*, QLineEdit*, TComboLookup*>>{
         {"Tipo de Documento", TipoDocto, MostraTipoDoc}, {"Conta Caixa", ContaCx, MostraCC},
         {"Tipo de Fornecedor", TipoFor, MostraTipoFor}, {"Moeda", CodMoeda, MostraMoeda}}) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, 0);
    g->addWidget(codigo, l, 1);
    g->addWidget(mostra, l++, 2, 1, 4);
  }
  for (auto [rotulo, a, b] : std::initializer_list<std::tuple<const char*, QLineEdit*, QLineEdit*>>{
         {"Período Vencimento", DataIni, DataFim}, {"Período Emissão", DataIniEmi, DataFimEmi}}) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, 0);
    g->addWidget(a, l, 1);
    g->addWidget(new QLabel(QStringLiteral("a")), l, 3);
    g->addWidget(b, l++, 4);
  }
  // The row counter is not advanced after this row. The supplier group further down uses ++l for
  // that reason, and so lands on row 8, just below the entry period on row 7.
  RotuloEntrada = new QLabel(QStringLiteral("Período Entrada:"));
  g->addWidget(RotuloEntrada, l, 0);
  g->addWidget(DataIniEnt, l, 1);
  g->addWidget(DataFimEnt, l, 4);
  {
    // The entry period only when the parameters ask for it.
    TConsulta p(conexao());
    p.setSQL(QStringLiteral("SELECT FIRST 1 PEDDTENTRADA FROM PARAPAG"));
    p.Open();
    // An empty parameter table or a value other than "S" turns the entry period off. The flag is
    // kept because validation and FFiltro must skip the two hidden dates as well.
    m_usaEntrada = !p.IsEmpty() && p.Fields(0).AsString().trimmed() == QLatin1String("S");
  }
  for (QWidget* w : {static_cast<QWidget*>(RotuloEntrada), static_cast<QWidget*>(DataIniEnt),
                     static_cast<QWidget*>(DataFimEnt)})
    w->setVisible(m_usaEntrada);
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
  filtros->setObjectName(QStringLiteral("Filtros"));
  filtros->setLayout(g);
  raiz->addWidget(filtros);
  TConexaoBanco* cn = conexao();
  // The branches are those of the window's lookup module.
  pgEncheLista(m_dm2->Filiais(), MostraFilial1, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA");
  pgEncheLista(m_dm2->Filiais(), MostraFilial2, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA");
  pgEncheLista(cn, MostraTipoDoc, QStringLiteral("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY DESCTIPO"),
               "TIPODOCTO", "DESCTIPO");
  pgEncheLista(cn, MostraTipoFor, QStringLiteral("SELECT CODTIPO, DESCTIPO FROM TIPOFOR ORDER BY CODTIPO"), "CODTIPO",
               "DESCTIPO");
  pgEncheLista(cn, MostraMoeda, QStringLiteral("SELECT CODMOEDA, DESCRICAO FROM IDENMOE ORDER BY CODMOEDA"),
               "CODMOEDA", "DESCRICAO");
  pgEncheLista(cn, MostraCC, QString::fromLatin1(kRaSinContas), "CONTACX", "DESCRICAO");
  const auto avanca = [this] { focusNextChild(); };
  for (auto [codigo, mostra] : {std::pair{CodEmpresa1, MostraFilial1}, std::pair{CodEmpresa2, MostraFilial2},
                                std::pair{TipoDocto, MostraTipoDoc}, std::pair{TipoFor, MostraTipoFor},
                                std::pair{CodMoeda, MostraMoeda}}) {
    pgLigaCodigoLista(this, codigo, mostra, {}, avanca);
    // Entered with Enter while its code is empty, the list drops down.
    mostra->setCodigo(codigo);
    // Puts each list directly after its code in the tab order, which otherwise follows the order
    // of creation, where the code fields come one after another.
    setTabOrder(codigo, mostra);
  }
  pgLigaContaCaixa(this, ContaCx, MostraCC, avanca);
  MostraCC->setCodigo(ContaCx);
  setTabOrder(ContaCx, MostraCC);
  // With one branch there is no range to choose: its name is shown instead.
  m_filialUnica = MostraFilial1->count() == 1;
  if (m_filialUnica) {
    EditMatriz->setText(MostraFilial1->itemText(0));
    EditMatriz->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(rotuloA), static_cast<QWidget*>(CodEmpresa1),
                       static_cast<QWidget*>(CodEmpresa2), static_cast<QWidget*>(MostraFilial1),
                       static_cast<QWidget*>(MostraFilial2)})
      w->setVisible(false);
  }
  {
    // With the parameter column present, the branch lists open only for "S".
    TConsulta p(conexao());
    // All columns are selected so that a database without ABRIRCOMBOFILIAIS does not make the
    // query fail; FindField then finds nothing and m_abreListasFiliais keeps its initial value.
    p.setSQL(QStringLiteral("SELECT * FROM PARACAD"));
    p.Open();
    if (TCampo* c = p.FindField(QStringLiteral("ABRIRCOMBOFILIAIS")))
      m_abreListasFiliais = !p.IsEmpty() && c->AsString().trimmed() == QLatin1String("S");
    MostraFilial1->setEnabled(m_abreListasFiliais);
    MostraFilial2->setEnabled(m_abreListasFiliais);
  }
  CkTodos = new QCheckBox(QStringLiteral("Todos"));
  ListaFornec = new QListWidget;
  auto* fornecedores = new QGroupBox(QStringLiteral("Fornecedores"));
  fornecedores->setObjectName(QStringLiteral("GrFornecedores"));
  auto* vf = new QVBoxLayout(fornecedores);
  vf->addWidget(ListaFornec);
  vf->addWidget(CkTodos);
  g->addWidget(fornecedores, ++l, 0, 1, 6);
  auto* botoes = new QHBoxLayout;
  BtImp = new QPushButton(QStringLiteral("&Imprimir"));
  BtLimpa = new QPushButton(QStringLiteral("&Limpar"));
  BtLimpa->setToolTip(QStringLiteral("Limpa todos os campos"));
  BtSair = new QPushButton(QStringLiteral("&Sair"));
  for (QPushButton* b : {BtImp, BtLimpa, BtSair}) botoes->addWidget(b);
  raiz->addLayout(botoes);
  Barra = new QProgressBar;
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setTextVisible(false);
  Barra->setVisible(false);
  raiz->addWidget(Barra);
  Status = new QLabel;
  raiz->addWidget(Status);
  connect(BtImp, &QPushButton::clicked, this, &TFRelApSin::BtImpClick);
  connect(BtLimpa, &QPushButton::clicked, this, &TFRelApSin::PInicializa);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE ORDER BY NOME"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString c = q.FieldByName("CODFORNEC").AsString().trimmed();
    auto* i = new QListWidgetItem(c + QStringLiteral(" - ") + q.FieldByName("NOME").AsString().trimmed(), ListaFornec);
    // The bare code is stored beside the caption so that FFiltro can collect it without taking
    // "code - name" apart again.
    i->setData(Qt::UserRole, c);
    // Setting a state is what makes the item show a check box; an item without one would be plain
    // text.
    i->setCheckState(Qt::Unchecked);
  }
  PInicializa();
}

TFRelApSin::~TFRelApSin() = default;

// The statement must contain a parameter called V, the only one bound here. The answer depends on
// whether a row comes back, not on its contents, hence the SELECT 1 of the callers.
bool TFRelApSin::existe(const QString& sql, const QString& valor) const
{
  TConsulta q(conexao());
  q.setSQL(sql);
  q.Params().ParamByName(QStringLiteral("V")).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

// Validates one field, given either as the code field or as its list, and may change it on the
// way. On refusal the field is emptied, an alert is shown and false is returned. Widgets with no
// rule of their own, such as buttons or the supplier list, pass.
bool TFRelApSin::FValidaCampo(QWidget* campo)
{
  const auto falha = [](QLineEdit* e, const char* msg) {
    e->clear();
    TMessageUtil::FAlerta(QString::fromUtf8(msg), e);
    return false;
  };
  // A blank code is valid and means no choice. With tam above zero the code is padded with zeros
  // on the left before the lookup and the padded form is written back: branch "1" becomes "01",
  // supplier type "7" becomes "007". With tam zero the text is looked up trimmed but unpadded.
  const auto codigo = [&](QLineEdit* e, int tam, const char* sql, const char* msg) {
    QString c = e->text().trimmed();
    if (c.isEmpty()) return true;
    if (tam) e->setText(c = c.rightJustified(tam, u'0'));
    return existe(QString::fromLatin1(sql), c) || falha(e, msg);
  };
  // The codes are compared as text, which gives numeric order only at equal width: "09" is below
  // "10", but "9" is above it. A second code not yet padded may therefore pass here when the first
  // is checked; its own check pads it and compares again. A blank end leaves the range open and is
  // never inverted.
  const auto filialInvertida = [this] {
    return !CodEmpresa1->text().trimmed().isEmpty() && !CodEmpresa2->text().trimmed().isEmpty() &&
           CodEmpresa2->text().trimmed() < CodEmpresa1->text().trimmed();
  };
  const char* const kFilial = "SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :V";
  // A blank start or end date stands for the whole span.
  const auto data = [&](QLineEdit* e, const char* padrao) {
    if (raSinVazia(e)) {
      e->setText(QString::fromLatin1(padrao));
      return true;
    }
    e->setText(pgCompletaData(e->text()));
    return QDate::fromString(e->text(), kRaSinData).isValid() || falha(e, "Data inválida.");
  };
  const auto dataDe = [](const QLineEdit* e) { return QDate::fromString(e->text(), kRaSinData); };
  // Only the due period compares from the start side as well. For the issue and entry periods
  // compara is false, and an inverted range is caught when the end date is checked. An end still
  // blank parses as invalid and is not compared. Equal dates pass, so a one-day period is
  // possible.
  const auto inicio = [&](QLineEdit* ini, QLineEdit* fim, bool compara) {
    if (!data(ini, "01/01/1901")) return false;
    if (compara && dataDe(fim).isValid() && dataDe(fim) < dataDe(ini))
      return falha(ini, "Data inicial deverá ser menor que a data final.");
    return true;
  };
  // Compares only when the start is a valid date. With start 10/05/2024 and end 01/05/2024 the end
  // is emptied and refused; a blank end becomes 01/01/2999.
  const auto fim = [&](QLineEdit* ini, QLineEdit* f) {
    if (!data(f, "01/01/2999")) return false;
    if (dataDe(ini).isValid() && dataDe(f) < dataDe(ini)) return falha(f, "Data final deverá ser maior que a data inicial.");
    return true;
  };
  if (campo == CodEmpresa1 || campo == MostraFilial1) {
    // One return serves two cases: with a single branch m_filialUnica is true and the hidden code
    // is accepted unchecked; otherwise the code has just been refused and the same flag returns
    // false.
    if (m_filialUnica || !codigo(CodEmpresa1, 2, kFilial, "Filial não cadastrada.")) return m_filialUnica;
    if (!filialInvertida()) return true;
    // Inversion found from the first branch empties both ends, since falha clears only the field
    // it is given. Found from the second branch, it empties just that one.
    CodEmpresa2->clear();
    return falha(CodEmpresa1, "A segunda filial não pode ser inferior a primeira.");
  }
  if (campo == CodEmpresa2 || campo == MostraFilial2) {
    if (m_filialUnica || !codigo(CodEmpresa2, 2, kFilial, "Filial não cadastrada.")) return m_filialUnica;
    return !filialInvertida() || falha(CodEmpresa2, "A segunda filial não pode ser inferior a primeira.");
  }
  if (campo == TipoDocto || campo == MostraTipoDoc)
    return codigo(TipoDocto, 0, "SELECT 1 FROM TIPODOC WHERE TIPODOCTO = :V", "Tipo de documento não cadastrado.");
  if (campo == ContaCx || campo == MostraCC) {
    // Repeats the conditions of kRaSinContas, so that a typed account must be one the list offers.
    // The two have to be changed together.
    if (codigo(ContaCx, 0, "SELECT 1 FROM PCONTAS WHERE CONTACX = :V AND CHAR_LENGTH(TRIM(CONTACX)) = 7 AND DC = 'D'",
               "Conta caixa não cadastrada."))
      return true;
    // A refused account also loses its selection in the list, so the list does not go on showing
    // an account that the code field no longer holds.
    MostraCC->setKeyValue(QVariant());
    return false;
  }
  if (campo == TipoFor || campo == MostraTipoFor)
    return codigo(TipoFor, 3, "SELECT 1 FROM TIPOFOR WHERE CODTIPO = :V", "Tipo de fornecedor não cadastrado.");
  if (campo == CodMoeda || campo == MostraMoeda)
    return codigo(CodMoeda, 2, "SELECT 1 FROM IDENMOE WHERE CODMOEDA = :V", "Código de moeda não cadastrado.");
  if (campo == DataIni) return inicio(DataIni, DataFim, true);
  if (campo == DataFim) return fim(DataIni, DataFim);
  if (campo == DataIniEmi) return inicio(DataIniEmi, DataFimEmi, false);
  if (campo == DataFimEmi) return fim(DataIniEmi, DataFimEmi);
  // When the entry period is not in use its dates are accepted untouched and stay blank, instead
  // of being filled with the defaults.
  if (campo == DataIniEnt) return !m_usaEntrada || inicio(DataIniEnt, DataFimEnt, false);
  if (campo == DataFimEnt) return !m_usaEntrada || fim(DataIniEnt, DataFimEnt);
  return true;
}

// Stops at the first refused field, so the user gets one alert at a time. Each start comes before
// its end because the end is compared with a start already padded or filled in. It covers all
// fields again, whatever was checked on Enter, since a field can also be left by mouse.
bool TFRelApSin::FValidaCampos()
{
  for (QWidget* campo : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, TipoDocto, ContaCx, TipoFor, CodMoeda,
                                                       DataIniEmi, DataFimEmi, DataIni, DataFim, DataIniEnt, DataFimEnt})
    if (!FValidaCampo(campo)) return false;
  return true;
}

bool TFRelApSin::FTeclaEnter()
{
  // Noted before the base class handles the key, because the check concerns the field being left
  // and the focus may be on another one afterwards. A focused button takes Enter as a click and
  // ends the handling here.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  // The result is not returned: Enter has been handled even when the field was refused.
  FValidaCampo(deixado);
  return true;
}

// Expects FValidaCampos to have succeeded just before. Without it a blank date would parse to an
// invalid QDate and codes could still lack their padding. When the entry period is off, its two
// dates keep the default of the structure and UsaEntrada says so.
TFiltroRelApSin TFRelApSin::FFiltro() const
{
  TFiltroRelApSin f;
  f.CodEmpresaIni = CodEmpresa1->text().trimmed();
  f.CodEmpresaFim = CodEmpresa2->text().trimmed();
  f.TipoDocto = TipoDocto->text().trimmed();
  f.ContaCx = ContaCx->text().trimmed();
  f.TipoFor = TipoFor->text().trimmed();
  f.CodMoeda = CodMoeda->text().trimmed();
  f.VencIni = QDate::fromString(DataIni->text(), kRaSinData);
  f.VencFim = QDate::fromString(DataFim->text(), kRaSinData);
  f.EmissaoIni = QDate::fromString(DataIniEmi->text(), kRaSinData);
  f.EmissaoFim = QDate::fromString(DataFimEmi->text(), kRaSinData);
  f.UsaEntrada = m_usaEntrada;
  if (m_usaEntrada) {
    f.EntradaIni = QDate::fromString(DataIniEnt->text(), kRaSinData);
    f.EntradaFim = QDate::fromString(DataFimEnt->text(), kRaSinData);
  }
  if (!CkTodos->isChecked())
    for (int i = 0; i < ListaFornec->count(); ++i)
      if (ListaFornec->item(i)->checkState() == Qt::Checked) f.Fornecedores << ListaFornec->item(i)->data(Qt::UserRole).toString();
  return f;
}

// Serves as the start state, as Limpar, and as the reset after a cancelled or finished run and on
// Esc. Besides emptying the filters it applies the branch rule of the current user again.
void TFRelApSin::PInicializa()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, TipoDocto, ContaCx, TipoFor, DataIni, DataFim, DataIniEmi, DataFimEmi,
                       DataIniEnt, DataFimEnt})
    e->clear();
  // The currency goes back to "01" and not to blank, which is why FTeclaEsc leaves it out when
  // looking for filled fields.
  CodMoeda->setText(QStringLiteral("01"));
  Barra->setValue(0);
  CkTodos->setChecked(false);
  for (int i = 0; i < ListaFornec->count(); ++i) ListaFornec->item(i)->setCheckState(Qt::Unchecked);
  // A user bound to a branch of his own sees only that branch.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM FILIAIS"));
  q.Open();
  // With fewer than two branches there is nothing to restrict, so the user lookup is skipped and
  // the focus goes to the first field after the branches.
  if (q.Fields(0).AsInteger() < 2) {
    TipoDocto->setFocus();
    return;
  }
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, USUARIO FROM CADUSUA WHERE USUARIO = :PMUSUARIO"));
  q.ParamByName(QStringLiteral("PMUSUARIO")).setAsString(UsuarioAtual);
  q.Open();
  // A user without a row and a user whose branch is blank are treated alike: both may choose
  // freely.
  const QString filial = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  for (QWidget* w : {static_cast<QWidget*>(CodEmpresa1), static_cast<QWidget*>(CodEmpresa2)})
    w->setEnabled(filial.isEmpty());
  // The branch lists, when free, as the parameters say.
  for (QWidget* w : {static_cast<QWidget*>(MostraFilial1), static_cast<QWidget*>(MostraFilial2)})
    w->setEnabled(filial.isEmpty() && m_abreListasFiliais);
  if (filial.isEmpty()) {
    CodEmpresa1->setFocus();
    return;
  }
  // Both ends get the same code, so the range covers just that branch: "03" to "03". The fields
  // were disabled above, which keeps the user from widening it.
  CodEmpresa1->setText(filial);
  CodEmpresa2->setText(filial);
  TipoDocto->setFocus();
}

void TFRelApSin::BtImpClick()
{
  // The busy test comes first because the run handles pending events while printing, and a second
  // click could arrive in the middle of it.
  if (m_ocupado || !FValidaCampos()) return;
  const TFiltroRelApSin f = FFiltro();
  // Checked before the print dialog opens, and the window keeps its filters, so the user can
  // untick some suppliers and try again.
  if (!TRelApSinDados::FFornecedoresAceitos(f.Fornecedores)) {
    TMessageUtil::FAlerta(QString::fromUtf8(TRelApSinDados::kExcessoFornecedores));
    return;
  }
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // OpcaoImpressao is set by the dialog and must be read after ShowModal. "C" abandons the run and
  // also clears the filters; "V" asks for the preview below.
  if (OpcaoImpressao == u"C") {
    PInicializa();
    return;
  }
  m_ocupado = true;
  Status->setText(QStringLiteral("Aguarde... Processando relatório."));
  Barra->setValue(0);
  Barra->setVisible(true);
  PFApSin->SetPreview(OpcaoImpressao == u"V");
  try {
    TRelApSinDados::TProgresso progresso;
    // The maximum arrives from the data side once it knows how much there is to do; from then on
    // each step moves the bar by one.
    progresso.aoMaximo = [this](int n) { Barra->setRange(0, n); };
    progresso.aoPasso = [this] { Barra->setValue(Barra->value() + 1); };
    const QList<TDiaRelApSin> dias = TRelApSinDados::FMontaResumo(conexao(), f, {}, progresso);
    if (dias.isEmpty()) {
      TMessageUtil::FAlerta(QString::fromUtf8(TRelApSinDados::kSemDados));
    } else {
      // Esc held while the lines are written interrupts the report.
      TRelApSinDados::PImprime(PFApSin.get(), dias, tituloConta(), [this] {
        // Pending events must be handled here, or the key press would not be seen while the loop
        // that writes the lines is running. Returning true asks PImprime to stop.
        QCoreApplication::processEvents();
        return ultimaTecla() == Qt::Key_Escape;
      });
    }
  } catch (const EErro& e) {
    // An EErro from the queries or the printing ends as a message, and control goes on to the
    // lines below that free the window again.
    TMessageUtil::FErro(e.mensagem());
  }
  m_ocupado = false;
  Status->clear();
  Barra->setVisible(false);
  // The filters are cleared after each run, also when there was no data or an error was reported.
  // The account title has been read by then, as it comes from ContaCx.
  PInicializa();
}

// Gives the account line for the report, in the form "1234567 - DESCRIPTION". A blank or unknown
// account gives an empty string.
QString TFRelApSin::tituloConta() const
{
  const QString conta = ContaCx->text().trimmed();
  if (conta.isEmpty()) return {};
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM PCONTAS WHERE CONTACX = :V"));
  q.ParamByName(QStringLiteral("V")).setAsString(conta);
  q.Open();
  return q.IsEmpty() ? QString() : conta + QStringLiteral(" - ") + q.Fields(0).AsString().trimmed();
}

// Works in two stages: with something filled in, Esc clears the filters, and the next Esc closes
// the window. During a run the key is taken without effect here, because the print callback looks
// for it itself. Disabled fields must not count: PInicializa writes the user's branch back each
// time, so Esc would clear forever and never close.
bool TFRelApSin::FTeclaEsc()
{
  if (m_ocupado) return true;
  // The currency and the branch fields locked to the user's branch do not
  // keep Esc from closing the window.
  bool preenchido = false;
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, TipoDocto, ContaCx, TipoFor})
    preenchido = preenchido || (e->isEnabled() && !e->text().trimmed().isEmpty());
  for (TComboLookup* c : {MostraFilial1, MostraFilial2, MostraTipoDoc, MostraCC, MostraTipoFor})
    preenchido = preenchido || (c->isEnabled() && !c->KeyValue().isNull());
  // The visibility test leaves out the entry dates when that period is not in use. raSinVazia is
  // needed here because the mask keeps its slashes in an empty date.
  for (QLineEdit* e : {DataIni, DataFim, DataIniEmi, DataFimEmi, DataIniEnt, DataFimEnt})
    preenchido = preenchido || (e->isVisible() && !raSinVazia(e));
  if (preenchido) PInicializa();
  else close();
  return true;
}
