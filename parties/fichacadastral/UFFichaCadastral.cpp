// The credit-file window: its controls, operations, showing and saving a
// file. The checks, the customer link and the entry aids are in
// UFFichaCadastralChecagens.cpp; the printed file in URelFichaCadastral.cpp.
#include "parties/fichacadastral/UFFichaCadastral.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "parties/clientes/regras/UClienteBO.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QSet>
#include <iterator>
#include <utility>

using namespace fichacadastral;

namespace {

// Runs the credit-file window around one record, m_ficha, a map from column names to values.
// PCriaTela builds the controls and registers them by name in m_porNome, with the option groups by
// column in m_grupos; the other methods find them there. A button handler puts a letter in
// m_operacao ("I", "A", "E" or "P") and calls PIniciaOperacao, which decides by that letter and
// m_fichaCarregada what is enabled. PAtribuiCampos takes a record to the controls. On OK,
// PColetaCampos brings it back once FValidaDados accepts it, and TGravacaoFichaCadastral stores
// it. PCancelaOperacao returns the window to rest.
const QString kTelaFicha = QStringLiteral("FFichaCadastral");

// Bound text edits: the control is named as its column.
const char* const kEditsColuna[] = {
  "NOMECLI",        "RGCLI",          "ORGAOEMISSORCLI", "UFCLI",          "NOMEMAECLI",     "NOMEPAICLI",
  "NATURALIDADE",   "ENDERECORESCLI", "BAIRRORESCLI",    "UFRESCLI",       "CEPRESCLI",      "ANORESCLI",
  "MESRESCLI",      "EMAILCLI",       "NOMEEMP",         "ENDERECOEMP",    "BAIRROEMP",      "RAMALEMP",
  "UFEMP",          "CEPEMP",         "CARGOFUNCAOCLI",  "RENDACLI",       "OUTRASRENDASCLI", "NOMEREF1",
  "NOMEREF2",       "NUMBANCOCLI",    "NOMEBANCOCLI",    "CODAGENCIACLI",  "CONTACLI",       "TIPOCONTACLI",
  "NOMECON",        "RGCON",          "ORGAOEMISSORCON", "NOMEEMPCON",     "RAMALCON",       "CARGOFUNCAOCON",
  "RENDACON",       "NOMEDEV",        "NOMEMAEDEV",      "DOCUMENTODEV",   "ORGAOEMISSORDEV", "ENDERECORESDEV",
  "BAIRRORESDEV",   "CEPRESDEV",      "UFRESDEV",        "ANORESDEV",      "MESRESDEV",      "NOBENEFICIO",
  "BANCOBENEFICIO", "NOCARTAO",       "NUMBANCODEV",     "NOMEBANCODEV",   "CODAGENCIADEV",  "CONTADEV",
  "TIPOCONTADEV",   "TELAGENCIADEV",  "CGCCPFCLI",       "CNPJEMP",        "CPFCON",         "CNPJEMPCON",
  "CPFDEV",
};
// Other edits and the column each shows.
const char* const kEditsNomeados[][2] = {
  {"edtNumeroResCli", "NUMERORESCLI"},   {"RefComercial1", "REFCOMERCIAL1"}, {"RefComercial2", "REFCOMERCIAL2"},
  {"RefComercial3", "REFCOMERCIAL3"},    {"TempoContaCli", "TEMPOCONTACLI"}, {"TempoContaDev", "TEMPOCONTADEV"},
};
// Date edits.
const char* const kDatas[][2] = {
  {"Dt_Nascimento", "DATANASCIMENTOCLI"},     {"DtExpDocCli", "DTEXPDOCCLI"}, {"DataNascimentoCon", "DATANASCIMENTOCON"},
  {"DtExpRgCon", "DTEXPRGCON"},               {"DataNascDev", "DATANASCIMENTODEV"}, {"DtExpDocDev", "DTEXPDOCDEV"},
};
// Each name is both the control's and the column's. These edits are shown through
// FFormataTelefone, saved as digits and enabled by PHabilitaTelefones instead of PTrataCampos.
// TELAGENCIADEV is not among them: it goes through kEditsColuna and is stored as typed, trimmed.
const char* const kTelefones[] = {"TELEFONECLI",  "CELULARCLI",   "TELEFONEEMP", "TELAGENCIACLI", "TELEFONEREF1",
                                  "TELEFONEREF2", "TELEFONECON", "CELULARDEV",  "TELEFONERESDEV"};
// Edits that keep what is typed (the others turn it to upper case; the e-mail to lower).
const char* const kSemMaiusculas[] = {"edtNumeroResCli", "NUMBANCODEV", "NOMEBANCODEV", "CODAGENCIADEV",
                                      "CONTADEV",        "TELAGENCIADEV", "EMAILCLI"};
// These columns are in kEditsColuna too, so the plain text loop handles them first and the loop
// over this list then replaces the result. Keep that order when showing and when collecting.
const char* const kValores[] = {"RENDACLI", "OUTRASRENDASCLI", "RENDACON"};

// Money as shown in the edits and the search grid: 1234.5 becomes "1.234,50". A null value gives
// empty text while a stored zero gives "0,00", so the user can tell "not given" from zero.
QString formataValorFicha(const QVariant& v)
{
  if (v.isNull() || !v.isValid()) return {};
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

// Reverse of formataValorFicha: "1.234,50" becomes "1234.50" and then 1234.5. Text that is not a
// number gives 0, so callers test for empty text first when they need a null.
double valorDigitadoFicha(const QString& texto)
{
  QString t = texto.trimmed();
  // Dots are thousands marks here and must go before the comma becomes a dot; in the other order
  // the decimal mark would be removed as well and "1.234,50" would read as 123450.
  t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}

} // namespace

// The order matters. PCriaTela registers the controls that the later calls look up by name, and
// PConfiguraCampos fills m_camposDados and m_telefones, the lists that PLimpaCampos, PTrataCampos
// and PHabilitaTelefones walk. The window ends with empty, disabled fields on the first page in
// the normal layout, with no operation running.
TFFichaCadastral::TFFichaCadastral(QWidget* pai) : TFrmBasico(pai)
{
  // The same constant is the key for the access level in FNivelAcessoTela and for the print dialog
  // in btOkClick.
  setObjectName(kTelaFicha);
  setWindowTitle(QStringLiteral("Ficha Cadastral"));
  PCriaTela();
  PConfiguraCampos();
  PLeParametros();
  PLimpaCampos();
  m_fichaCarregada = false;
  m_validandoOk = false;
  PTrataCampos(false);
  PPagina(0);
  PModoPesquisa(false);
  PHabilitaTelefones(false);
  PHabilitaBotoesAcesso();
  m_chamadaPeloCliente = false;
}

TFFichaCadastral::~TFFichaCadastral() = default;

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored, so they do not report the routine again.
void TFFichaCadastral::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!evento->spontaneous()) TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  // Centred in the main window's working area, between its toolbar and bottom panel.
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  // Skipped while an operation is running: PIncluiFichaCliente may have started an inclusion
  // before the window appears, and resetting the buttons would switch off its OK and Cancel.
  if (m_operacao.isEmpty()) PHabilitaBotoesAcesso();
}

// ------------------------------------------------------------------ building

QWidget* TFFichaCadastral::w(const QString& nome) const { return m_porNome.value(nome); }
// Gives null when the name is not registered or belongs to another kind of control, and callers
// use the result untested. Names are case-sensitive and may differ from the column: the control is
// "CodCidadeEmp", the column "CODCIDADEEMP".
QLineEdit* TFFichaCadastral::ed(const QString& nome) const { return qobject_cast<QLineEdit*>(w(nome)); }
QComboBox* TFFichaCadastral::cb(const QString& nome) const { return qobject_cast<QComboBox*>(w(nome)); }

// Creates and registers a text edit, so ed() finds it from then on. A size of 0 leaves Qt's
// default limit and is passed for the date edits, whose input mask sets their length. Later
// setText calls are cut to the same limit.
QLineEdit* TFFichaCadastral::novoEdit(const QString& nome, int tamanho)
{
  auto* e = new QLineEdit(this);
  e->setObjectName(nome);
  if (tamanho > 0) e->setMaxLength(tamanho);
  m_porNome.insert(nome, e);
  return e;
}

// Creates and registers a list. Filling an empty combo box selects its first item, so the index
// goes back to -1 to start with nothing chosen.
QComboBox* TFFichaCadastral::novoCombo(const QString& nome, const QStringList& itens)
{
  auto* c = new QComboBox(this);
  c->setObjectName(nome);
  c->addItems(itens);
  c->setCurrentIndex(-1);
  m_porNome.insert(nome, c);
  return c;
}

// Builds a row of options for a coded column. A button's id is its position in textos and also the
// position of its code in codigos, so both lists must have the same order and length: in
// TIPORESIDENCIARESCLI, id 1 is "Alugada" and is stored as "A". The box is registered by control
// name, but the group by column, which is the key that showing and saving use.
QGroupBox* TFFichaCadastral::novoGrupo(const QString& nome, const QString& titulo, const QString& coluna,
                                       const QStringList& textos, const QStringList& codigos)
{
  auto* caixa = new QGroupBox(titulo, this);
  caixa->setObjectName(nome);
  auto* grupo = new QButtonGroup(caixa);
  auto* l = new QHBoxLayout(caixa);
  l->setContentsMargins(4, 2, 4, 2);
  for (int i = 0; i < textos.size(); ++i) {
    auto* r = new QRadioButton(textos[i], caixa);
    r->setObjectName(nome + QLatin1Char('_') + QString::number(i));
    grupo->addButton(r, i);
    l->addWidget(r);
  }
  m_grupos.insert(coluna, {caixa, grupo, codigos});
  m_porNome.insert(nome, caixa);
  return caixa;
}

namespace {
// Label and field pairs flowing over `porLinha` pairs a row; a field given
// with a span of 2 takes two pairs' room.
struct TItemFicha {
  // Empty for option groups, whose box can carry its own title; the label's grid column then stays
  // blank and the field keeps its place.
  QString rotulo;
  QWidget* campo;
  int largura = 1;
};
// Each pair takes two grid columns, label then field. A field of width 2 at pair 0 has its label
// in column 0 and covers columns 1 to 3, so the next label falls in column 4. An item that does
// not fit in the rest of the row starts a new one.
void distribuiFicha(QGridLayout* g, const QList<TItemFicha>& itens, int porLinha)
{
  int linha = 0, coluna = 0;
  for (const TItemFicha& i : itens) {
    if (coluna + i.largura > porLinha) {
      ++linha;
      coluna = 0;
    }
    if (!i.rotulo.isEmpty()) g->addWidget(new QLabel(i.rotulo), linha, coluna * 2);
    g->addWidget(i.campo, linha, coluna * 2 + 1, 1, i.largura * 2 - 1);
    coluna += i.largura;
  }
  // Only the field columns stretch, so labels keep their natural width when the window grows.
  for (int c = 0; c < porLinha; ++c) g->setColumnStretch(c * 2 + 1, 1);
}
QGroupBox* caixaFicha(const QString& titulo, const QList<TItemFicha>& itens, int porLinha, QWidget* pai)
{
  auto* caixa = new QGroupBox(titulo, pai);
  auto* g = new QGridLayout(caixa);
  g->setContentsMargins(6, 4, 6, 4);
  g->setVerticalSpacing(3);
  distribuiFicha(g, itens, porLinha);
  return caixa;
}
} // namespace

// Builds the first tab: personal, home and work data. The controls are created inside the lists
// handed to caixaFicha, so the order of the entries is the order on the screen. City lists start
// empty because PRecarregaCidades fills them for a given state.
QWidget* TFFichaCadastral::PCriaPaginaCliente()
{
  auto* p = new QWidget;
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(4, 4, 4, 4);
  // caixaFicha takes one widget per label, so the one-letter edit and its list share a small
  // container. The letter and the list show the same choice and are kept in step by the
  // connections in PConfiguraCampos.
  auto* tipoDoc = new QWidget;
  auto* ht = new QHBoxLayout(tipoDoc);
  ht->setContentsMargins(0, 0, 0, 0);
  ht->addWidget(novoEdit(QStringLiteral("EdTipoDoc"), 1));
  ht->addWidget(novoCombo(QStringLiteral("DOCUMENTOCLI"), FTiposDocumentoCliente()), 1);
  auto* civil = new QWidget;
  auto* hc = new QHBoxLayout(civil);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(novoEdit(QStringLiteral("EdCivil"), 1));
  hc->addWidget(novoCombo(QStringLiteral("EstadoCivilCli"), FEstadosCivisCliente()), 1);
  ed(QStringLiteral("EdTipoDoc"))->setMaximumWidth(28);
  ed(QStringLiteral("EdCivil"))->setMaximumWidth(28);
  // The CPF/CNPJ edit takes 18 characters, the length of a punctuated CNPJ (14 digits and 4
  // marks), because PAtribuiCampos shows it formatted. PColetaCampos reduces it to digits again.
  l->addWidget(caixaFicha(QStringLiteral("Dados Pessoais - Cliente"),
                          {{QStringLiteral("Nome"), novoEdit(QStringLiteral("NOMECLI"), 60), 2},
                           {QStringLiteral("CPF/CNPJ"), novoEdit(QStringLiteral("CGCCPFCLI"), 18)},
                           {QStringLiteral("Nascimento"), novoEdit(QStringLiteral("Dt_Nascimento"), 0)},
                           {QStringLiteral("Número do doc"), novoEdit(QStringLiteral("RGCLI"), 18)},
                           {QStringLiteral("Tipo doc."), tipoDoc},
                           {QStringLiteral("Órgão emissor"), novoEdit(QStringLiteral("ORGAOEMISSORCLI"), 8)},
                           {QStringLiteral("UF doc."), novoEdit(QStringLiteral("UFCLI"), 2)},
                           {QStringLiteral("Expedição"), novoEdit(QStringLiteral("DtExpDocCli"), 0)},
                           {QStringLiteral("Estado civil"), civil},
                           {QStringLiteral("Naturalidade"), novoEdit(QStringLiteral("NATURALIDADE"), 30)},
                           {QStringLiteral("Mãe"), novoEdit(QStringLiteral("NOMEMAECLI"), 60), 2},
                           {QStringLiteral("Pai"), novoEdit(QStringLiteral("NOMEPAICLI"), 60), 2}},
                          4, p));
  l->addWidget(caixaFicha(
    QStringLiteral("Dados Residenciais - Cliente"),
    {{QStringLiteral("Endereço"), novoEdit(QStringLiteral("ENDERECORESCLI"), 59), 2},
     {QStringLiteral("Numero"), novoEdit(QStringLiteral("edtNumeroResCli"), 5)},
     {QStringLiteral("Bairro"), novoEdit(QStringLiteral("BAIRRORESCLI"), 30)},
     {QStringLiteral("UF"), novoEdit(QStringLiteral("UFRESCLI"), 2)},
     {QStringLiteral("Cidade"), novoCombo(QStringLiteral("CODCIDADERESCLI"))},
     {QStringLiteral("CEP"), novoEdit(QStringLiteral("CEPRESCLI"), 8)},
     {QStringLiteral("Anos"), novoEdit(QStringLiteral("ANORESCLI"), 4)},
     {QStringLiteral("Meses"), novoEdit(QStringLiteral("MESRESCLI"), 2)},
     {QString(), novoGrupo(QStringLiteral("TipoResCli"), QStringLiteral("Tipo de Residência"),
                           QStringLiteral("TIPORESIDENCIARESCLI"), {QStringLiteral("Própria"), QStringLiteral("Alugada")},
                           {QStringLiteral("P"), QStringLiteral("A")})},
     {QStringLiteral("Telefone"), novoEdit(QStringLiteral("TELEFONECLI"), 14)},
     {QString(), novoGrupo(QStringLiteral("TIPOTELCLI"), QStringLiteral("Tipo de telefone"), QStringLiteral("TIPOTELCLI"),
                           {QStringLiteral("Comercial"), QStringLiteral("Residencial"), QStringLiteral("Recado")},
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
      2},
     {QStringLiteral("Celular"), novoEdit(QStringLiteral("CELULARCLI"), 15)},
     {QStringLiteral("E-mail"), novoEdit(QStringLiteral("EMAILCLI"), 60), 2}},
    4, p));
  // DataAdmissao takes 7 characters, month and year with a slash as in "03/2015"; the column holds
  // the six digits. The service type stores "P" for "Pública" and "R" for "Privada", not the first
  // letter of both.
  l->addWidget(caixaFicha(
    QStringLiteral("Dados Profissionais"),
    {{QStringLiteral("Empresa"), novoEdit(QStringLiteral("NOMEEMP"), 60), 2},
     {QString(), novoGrupo(QStringLiteral("TIPOSERVICOCLI"), QString(), QStringLiteral("TIPOSERVICOCLI"),
                           {QStringLiteral("Pública"), QStringLiteral("Privada")}, {QStringLiteral("P"), QStringLiteral("R")})},
     {QStringLiteral("CNPJ"), novoEdit(QStringLiteral("CNPJEMP"), 18)},
     {QStringLiteral("Endereço"), novoEdit(QStringLiteral("ENDERECOEMP"), 60), 2},
     {QStringLiteral("Bairro"), novoEdit(QStringLiteral("BAIRROEMP"), 30)},
     {QStringLiteral("Telefone"), novoEdit(QStringLiteral("TELEFONEEMP"), 15)},
     {QStringLiteral("Ramal"), novoEdit(QStringLiteral("RAMALEMP"), 5)},
     {QStringLiteral("UF"), novoEdit(QStringLiteral("UFEMP"), 2)},
     {QStringLiteral("Cidade"), novoCombo(QStringLiteral("CodCidadeEmp"))},
     {QStringLiteral("CEP"), novoEdit(QStringLiteral("CEPEMP"), 8)},
     {QStringLiteral("Admissão"), novoEdit(QStringLiteral("DataAdmissao"), 7)},
     {QStringLiteral("Cargo"), novoEdit(QStringLiteral("CARGOFUNCAOCLI"), 40)},
     {QStringLiteral("Renda"), novoEdit(QStringLiteral("RENDACLI"), 15)},
     {QStringLiteral("Outras rendas"), novoEdit(QStringLiteral("OUTRASRENDASCLI"), 15)}},
    4, p));
  l->addStretch(1);
  return p;
}

// Client references, the first sub-tab of the second page. RefComercial1 to 3 and TempoContaCli
// are named differently from their columns and are matched through kEditsNomeados.
QWidget* TFFichaCadastral::PCriaReferenciasCliente()
{
  auto* p = new QWidget;
  auto* l = new QVBoxLayout(p);
  l->addWidget(caixaFicha(QStringLiteral("Referência pessoal - Cliente"),
                          {{QStringLiteral("Nome"), novoEdit(QStringLiteral("NOMEREF1"), 60), 2},
                           {QStringLiteral("Telefone"), novoEdit(QStringLiteral("TELEFONEREF1"), 15)},
                           {QStringLiteral("Nome"), novoEdit(QStringLiteral("NOMEREF2"), 60), 2},
                           {QStringLiteral("Telefone"), novoEdit(QStringLiteral("TELEFONEREF2"), 15)}},
                          3, p));
  l->addWidget(caixaFicha(QStringLiteral("Referência bancária - Cliente"),
                          {{QStringLiteral("Banco"), novoEdit(QStringLiteral("NUMBANCOCLI"), 10)},
                           {QStringLiteral("Nome do banco"), novoEdit(QStringLiteral("NOMEBANCOCLI"), 40), 2},
                           {QStringLiteral("Agência"), novoEdit(QStringLiteral("CODAGENCIACLI"), 10)},
                           {QStringLiteral("Conta"), novoEdit(QStringLiteral("CONTACLI"), 10)},
                           {QStringLiteral("Tipo"), novoEdit(QStringLiteral("TIPOCONTACLI"), 1)},
                           {QStringLiteral("Desde"), novoEdit(QStringLiteral("TempoContaCli"), 7)},
                           {QStringLiteral("Tel. agência"), novoEdit(QStringLiteral("TELAGENCIACLI"), 15)}},
                          4, p));
  l->addWidget(caixaFicha(QStringLiteral("Referência comercial"),
                          {{QStringLiteral("1"), novoEdit(QStringLiteral("RefComercial1"), 80)},
                           {QStringLiteral("2"), novoEdit(QStringLiteral("RefComercial2"), 80)},
                           {QStringLiteral("3"), novoEdit(QStringLiteral("RefComercial3"), 80)}},
                          1, p));
  l->addStretch(1);
  return p;
}

// The spouse's sub-tab. UFCON is a list here, while the client's states are typed edits, so it is
// shown and saved by its own lines instead of through kEditsColuna. CPF and CNPJ take 11 and 14
// characters, room for the digits without punctuation.
QWidget* TFFichaCadastral::PCriaConjuge()
{
  auto* p = new QWidget;
  auto* l = new QVBoxLayout(p);
  l->addWidget(caixaFicha(
    QStringLiteral("Cônjuge do Cliente"),
    {{QStringLiteral("Nome"), novoEdit(QStringLiteral("NOMECON"), 60), 2},
     {QStringLiteral("CPF"), novoEdit(QStringLiteral("CPFCON"), 11)},
     {QStringLiteral("Nascimento"), novoEdit(QStringLiteral("DataNascimentoCon"), 0)},
     {QStringLiteral("RG"), novoEdit(QStringLiteral("RGCON"), 18)},
     {QStringLiteral("Órgão emissor"), novoEdit(QStringLiteral("ORGAOEMISSORCON"), 8)},
     {QStringLiteral("UF"), novoCombo(QStringLiteral("UFCON"))},
     {QStringLiteral("Expedição"), novoEdit(QStringLiteral("DtExpRgCon"), 0)},
     {QStringLiteral("Empresa"), novoEdit(QStringLiteral("NOMEEMPCON"), 60), 2},
     {QString(), novoGrupo(QStringLiteral("TipoServicoCon"), QString(), QStringLiteral("TIPOSERVICOCON"),
                           {QStringLiteral("Publica"), QStringLiteral("Privada")}, {QStringLiteral("P"), QStringLiteral("R")})},
     {QStringLiteral("CNPJ"), novoEdit(QStringLiteral("CNPJEMPCON"), 14)},
     {QStringLiteral("Telefone"), novoEdit(QStringLiteral("TELEFONECON"), 15)},
     {QStringLiteral("Ramal"), novoEdit(QStringLiteral("RAMALCON"), 5)},
     {QStringLiteral("Cargo"), novoEdit(QStringLiteral("CARGOFUNCAOCON"), 40)},
     {QStringLiteral("Renda"), novoEdit(QStringLiteral("RENDACON"), 15)}},
    4, p));
  l->addStretch(1);
  return p;
}

// The co-debtor's sub-tab. UFDEV is a list beside the document fields, while UFRESDEV is the typed
// home state that governs the city list. The telephone type stores "P", "A" and "R" for the same
// three texts that the client's group stores as "1", "2" and "3", so the two code lists cannot be
// shared.
QWidget* TFFichaCadastral::PCriaDevedor()
{
  auto* p = new QWidget;
  auto* l = new QVBoxLayout(p);
  l->addWidget(caixaFicha(
    QStringLiteral("Dados do Devedor Solidário"),
    {{QStringLiteral("Nome"), novoEdit(QStringLiteral("NOMEDEV"), 60), 2},
     {QStringLiteral("CPF"), novoEdit(QStringLiteral("CPFDEV"), 11)},
     {QStringLiteral("Nascimento"), novoEdit(QStringLiteral("DataNascDev"), 0)},
     {QStringLiteral("Mãe"), novoEdit(QStringLiteral("NOMEMAEDEV"), 60), 2},
     {QStringLiteral("Documento"), novoEdit(QStringLiteral("DOCUMENTODEV"), 18)},
     {QStringLiteral("Órgão emissor"), novoEdit(QStringLiteral("ORGAOEMISSORDEV"), 8)},
     {QString(), novoGrupo(QStringLiteral("TIPODOCUMENTODEV"), QStringLiteral("Tipo Doc"), QStringLiteral("TIPODOCUMENTODEV"),
                           FTiposDocumentoDevedor(),
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6")}),
      4},
     {QStringLiteral("UF"), novoCombo(QStringLiteral("UFDEV"))},
     {QStringLiteral("Expedição"), novoEdit(QStringLiteral("DtExpDocDev"), 0)},
     {QString(), novoGrupo(QStringLiteral("EstadoCivilDev"), QStringLiteral("Estado civil"), QStringLiteral("ESTADOCIVILDEV"),
                           FEstadosCivisDevedor(),
                           {QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("D"),
                            QStringLiteral("O")}),
      2},
     {QStringLiteral("Endereço"), novoEdit(QStringLiteral("ENDERECORESDEV"), 60), 2},
     {QStringLiteral("Bairro"), novoEdit(QStringLiteral("BAIRRORESDEV"), 30)},
     {QStringLiteral("CEP"), novoEdit(QStringLiteral("CEPRESDEV"), 8)},
     {QStringLiteral("UF"), novoEdit(QStringLiteral("UFRESDEV"), 2)},
     {QStringLiteral("Cidade"), novoCombo(QStringLiteral("CODCIDADEDEV"))},
     {QString(), novoGrupo(QStringLiteral("TIPORESIDENCIARESDEV"), QStringLiteral("Tipo de residência"),
                           QStringLiteral("TIPORESIDENCIARESDEV"), {QStringLiteral("Própria"), QStringLiteral("Alugada")},
                           {QStringLiteral("P"), QStringLiteral("A")})},
     {QStringLiteral("Anos"), novoEdit(QStringLiteral("ANORESDEV"), 4)},
     {QStringLiteral("Meses"), novoEdit(QStringLiteral("MESRESDEV"), 2)},
     {QStringLiteral("Celular"), novoEdit(QStringLiteral("CELULARDEV"), 15)},
     {QStringLiteral("Telefone"), novoEdit(QStringLiteral("TELEFONERESDEV"), 15)},
     {QString(), novoGrupo(QStringLiteral("TIPOTELRESDEV"), QStringLiteral("Tipo de telefone"), QStringLiteral("TIPOTELRESDEV"),
                           {QStringLiteral("Comercial"), QStringLiteral("Residencial"), QStringLiteral("Recado")},
                           {QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("R")}),
      2}},
    4, p));
  l->addWidget(caixaFicha(QStringLiteral("Aposentadoria"),
                          {{QStringLiteral("Benefício"), novoEdit(QStringLiteral("NOBENEFICIO"), 20)},
                           {QStringLiteral("Banco"), novoEdit(QStringLiteral("BANCOBENEFICIO"), 20)},
                           {QStringLiteral("Cartão"), novoEdit(QStringLiteral("NOCARTAO"), 20)}},
                          3, p));
  l->addStretch(1);
  return p;
}

QWidget* TFFichaCadastral::PCriaReferenciasDevedor()
{
  auto* p = new QWidget;
  auto* l = new QVBoxLayout(p);
  l->addWidget(caixaFicha(QStringLiteral("Referência bancária - Devedor Solidário"),
                          {{QStringLiteral("Banco"), novoEdit(QStringLiteral("NUMBANCODEV"), 10)},
                           {QStringLiteral("Nome do banco"), novoEdit(QStringLiteral("NOMEBANCODEV"), 40), 2},
                           {QStringLiteral("Agência"), novoEdit(QStringLiteral("CODAGENCIADEV"), 10)},
                           {QStringLiteral("Conta"), novoEdit(QStringLiteral("CONTADEV"), 10)},
                           {QStringLiteral("Tipo"), novoEdit(QStringLiteral("TIPOCONTADEV"), 1)},
                           {QStringLiteral("Desde"), novoEdit(QStringLiteral("TempoContaDev"), 7)},
                           {QStringLiteral("Tel. agência"), novoEdit(QStringLiteral("TELAGENCIADEV"), 15)}},
                          4, p));
  l->addStretch(1);
  return p;
}

// Builds the window from top to bottom: buttons, search panel and grid, code line, pages and
// status bar. The search parts and the page parts share the layout, and PModoPesquisa shows one
// set or the other.
void TFFichaCadastral::PCriaTela()
{
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 2);
  raiz->setSpacing(4);

  m_painelBotoes = new QWidget(this);
  auto* hb = new QHBoxLayout(m_painelBotoes);
  hb->setContentsMargins(0, 0, 0, 0);
  // Besides adding the button to the row, this registers it in m_porNome, where the enabling
  // methods look it up by its name. Auto-default is off so that in a dialog the button does not
  // claim the Enter key, which FTeclaEnter handles.
  auto botao = [this, hb](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    hb->addWidget(b);
    m_porNome.insert(b->objectName(), b);
    return b;
  };
  connect(botao("BtInc", QStringLiteral("&Inclusão")), &QPushButton::clicked, this, &TFFichaCadastral::BtIncClick);
  connect(botao("BtAlt", QStringLiteral("&Alteração")), &QPushButton::clicked, this, &TFFichaCadastral::BtAltClick);
  connect(botao("BtExc", QStringLiteral("&Exclusão")), &QPushButton::clicked, this, &TFFichaCadastral::BtExcClick);
  connect(botao("Pesquisar", QStringLiteral("&Pesquisa")), &QPushButton::clicked, this, &TFFichaCadastral::PesquisarClick);
  connect(botao("btOk", QStringLiteral("&OK")), &QPushButton::clicked, this, &TFFichaCadastral::btOkClick);
  connect(botao("btCancel", QStringLiteral("&Cancelar")), &QPushButton::clicked, this, &TFFichaCadastral::btCancelClick);
  connect(botao("btnImprimiFicha", QStringLiteral("&Imprimir")), &QPushButton::clicked, this,
          &TFFichaCadastral::btnImprimiFichaClick);
  hb->addStretch(1);
  auto* ant = botao("AntPasso", QString());
  ant->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  ant->setToolTip(QStringLiteral("Página anterior"));
  connect(ant, &QPushButton::clicked, this, &TFFichaCadastral::AntPassoClick);
  auto* prox = botao("ProxPasso", QString());
  prox->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  prox->setToolTip(QStringLiteral("Próxima página"));
  connect(prox, &QPushButton::clicked, this, &TFFichaCadastral::ProxPassoClick);
  connect(botao("BtSair", QStringLiteral("&Sair")), &QPushButton::clicked, this, &QWidget::close);
  raiz->addWidget(m_painelBotoes);

  // The search layout: the panel along the top, the grid below it.
  m_painelPesquisa = new QWidget(this);
  auto* hp = new QHBoxLayout(m_painelPesquisa);
  hp->setContentsMargins(0, 0, 0, 0);
  hp->addWidget(new QLabel(QStringLiteral("Nome:")));
  hp->addWidget(novoEdit(QStringLiteral("EdtPesq"), 60), 1);
  auto* iniciar = new QPushButton(QStringLiteral("&Localizar"), this);
  iniciar->setObjectName(QStringLiteral("BtIniciaPesq"));
  iniciar->setAutoDefault(false);
  m_porNome.insert(iniciar->objectName(), iniciar);
  connect(iniciar, &QPushButton::clicked, this, &TFFichaCadastral::BtIniciaPesqClick);
  hp->addWidget(iniciar);
  auto* voltar = new QPushButton(QStringLiteral("Esc - &Voltar"), this);
  voltar->setObjectName(QStringLiteral("Voltar"));
  voltar->setAutoDefault(false);
  m_porNome.insert(voltar->objectName(), voltar);
  connect(voltar, &QPushButton::clicked, this, &TFFichaCadastral::VoltarClick);
  hp->addWidget(voltar);
  raiz->addWidget(m_painelPesquisa);
  m_grade = new QTableWidget(this);
  m_grade->setObjectName(QStringLiteral("GradePesquisa"));
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  // A double click takes the same path as Enter on the grid in FTeclaEnter.
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheFichaPesquisa(); });
  raiz->addWidget(m_grade, 1);

  auto* codigo = new QWidget(this);
  // Holds two edits of which one is shown at a time: CodCliente displays the code of the file
  // shown, and PesqCliente takes its place when an alteration or exclusion must ask for a code.
  m_linhaCodigo = codigo;
  auto* hc = new QHBoxLayout(codigo);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(new QLabel(QStringLiteral("Código")));
  auto* cod = novoEdit(QStringLiteral("CodCliente"), 8);
  cod->setReadOnly(true);
  cod->setMaximumWidth(110);
  hc->addWidget(cod);
  auto* pesq = novoEdit(QStringLiteral("PesqCliente"), 8);
  pesq->setMaximumWidth(110);
  hc->addWidget(pesq);
  hc->addStretch(1);
  raiz->addWidget(codigo);

  m_paginas = new QTabWidget(this);
  m_paginas->setObjectName(QStringLiteral("PageControl"));
  // The tab positions count: 0 client, 1 references and spouse, 2 co-debtor, 3 notes. PPagina,
  // PHabilitaPassos and the two step methods use these numbers, so adding or moving a tab means
  // changing them as well.
  m_paginas->addTab(PCriaPaginaCliente(), QStringLiteral("Cliente"));
  m_subReferencias = new QTabWidget;
  m_subReferencias->setObjectName(QStringLiteral("PageReferencias"));
  m_subReferencias->addTab(PCriaReferenciasCliente(), QStringLiteral("Referências"));
  m_subReferencias->addTab(PCriaConjuge(), QStringLiteral("Cônjuge do Cliente"));
  m_paginas->addTab(m_subReferencias, QStringLiteral("Referência / Cônjuge"));
  m_subDevedor = new QTabWidget;
  m_subDevedor->setObjectName(QStringLiteral("PageDevedor"));
  m_subDevedor->addTab(PCriaDevedor(), QStringLiteral("Dados do Devedor Solidário"));
  m_subDevedor->addTab(PCriaReferenciasDevedor(), QStringLiteral("Referências"));
  m_paginas->addTab(m_subDevedor, QStringLiteral("Devedor Solidário/Aposentadoria"));
  auto* obs = new QWidget;
  auto* lo = new QVBoxLayout(obs);
  m_observacao = new QPlainTextEdit(obs);
  m_observacao->setObjectName(QStringLiteral("Observacao"));
  m_porNome.insert(m_observacao->objectName(), m_observacao);
  lo->addWidget(m_observacao);
  m_paginas->addTab(obs, QStringLiteral("Observação"));
  raiz->addWidget(m_paginas, 1);
  // Tabs can also be changed by clicking them, so the arrows are updated from the signal and not
  // just from the step buttons.
  for (QTabWidget* t : {m_paginas, m_subReferencias, m_subDevedor})
    connect(t, &QTabWidget::currentChanged, this, [this] { PHabilitaPassos(); });

  m_barra = new QStatusBar(this);
  m_barra->setObjectName(QStringLiteral("BarraStatus"));
  m_barra->setSizeGripEnabled(false);
  m_painel0 = new QLabel(m_barra);
  m_painel0->setMinimumWidth(120);
  m_painel1 = new QLabel(m_barra);
  m_barra->addWidget(m_painel0);
  m_barra->addWidget(m_painel1, 1);
  raiz->addWidget(m_barra);
}

// Sets up the behaviour of the controls that PCriaTela built. Run it once, after PCriaTela: it
// appends to m_telefones and m_camposDados and makes connections, and a second run would double
// them.
void TFFichaCadastral::PConfiguraCampos()
{
  for (const char* t : kTelefones) m_telefones << QString::fromLatin1(t);
  // With this mask an edit left blank still returns its slashes, "//", so a date edit's text must
  // not be tested for emptiness; PColetaCampos tests whether the date is valid instead. The masks
  // are set before the case loop below, which uses them to skip the dates.
  for (const auto& d : kDatas) ed(QString::fromLatin1(d[0]))->setInputMask(QStringLiteral("99/99/9999;_"));
  // The data controls: everything the user fills in.
  for (auto it = m_porNome.cbegin(); it != m_porNome.cend(); ++it) {
    QWidget* c = it.value();
    // What remains after these two tests is what PTrataCampos enables and PLimpaCampos clears.
    // Group boxes and the notes edit are included; disabling a group box disables its options with
    // it.
    if (qobject_cast<QPushButton*>(c)) continue;
    const QString& nome = it.key();
    if (nome == u"EdtPesq" || nome == u"CodCliente" || nome == u"PesqCliente") continue;
    m_camposDados << c;
  }
  // Text turned to upper case as typed (the e-mail to lower case).
  QSet<QString> mantem;
  for (const char* n : kSemMaiusculas) mantem << QString::fromLatin1(n);
  for (QWidget* c : std::as_const(m_camposDados)) {
    auto* e = qobject_cast<QLineEdit*>(c);
    if (!e || !e->inputMask().isEmpty()) continue;
    const QString nome = e->objectName();
    if (nome == u"EMAILCLI") {
      // textEdited comes from the user's typing and not from setText, so the setText below does
      // not call this again and stored values are shown with the case they have. The cursor is put
      // back because setText moves it to the end, which would disturb typing in the middle of the
      // text.
      connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toLower()) {
          const int pos = e->cursorPosition();
          e->setText(t.toLower());
          e->setCursorPosition(pos);
        }
      });
    } else if (!mantem.contains(nome)) {
      connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
          const int pos = e->cursorPosition();
          e->setText(t.toUpper());
          e->setCursorPosition(pos);
        }
      });
    }
  }
  // Emptying the one-letter edit also unselects its list, so the two cannot show different
  // answers. PColetaCampos saves the document type from the list, not from the letter.
  for (const QString& n : {QStringLiteral("EdTipoDoc"), QStringLiteral("EdCivil")}) {
    connect(ed(n), &QLineEdit::textEdited, ed(n), [this, n](const QString& t) {
      ed(n)->setText(t.toUpper());
      if (t.isEmpty()) cb(n == u"EdTipoDoc" ? QStringLiteral("DOCUMENTOCLI") : QStringLiteral("EstadoCivilCli"))->setCurrentIndex(-1);
    });
  }
  // activated is sent when the user picks an item, not when code sets the index; that is why
  // PAtribuiCampos fills the letter itself.
  connect(cb(QStringLiteral("DOCUMENTOCLI")), &QComboBox::activated, this, [this](int i) {
    ed(QStringLiteral("EdTipoDoc"))->setText(FLetraItem(FTiposDocumentoCliente().value(i)));
  });
  connect(cb(QStringLiteral("EstadoCivilCli")), &QComboBox::activated, this, [this](int i) {
    ed(QStringLiteral("EdCivil"))->setText(FLetraItem(FEstadosCivisCliente().value(i)));
  });
  // An emptied state clears its city.
  const QPair<const char*, const char*> estados[] = {
    {"UFRESCLI", "CODCIDADERESCLI"}, {"UFEMP", "CodCidadeEmp"}, {"UFRESDEV", "CODCIDADEDEV"}};
  for (const auto& [uf, cidade] : estados) {
    QComboBox* c = cb(QString::fromLatin1(cidade));
    // This uses textChanged, unlike the case handling above, so the city is also cleared when code
    // empties the state, as PLimpaCampos does.
    connect(ed(QString::fromLatin1(uf)), &QLineEdit::textChanged, c, [c](const QString& t) {
      if (t.trimmed().isEmpty()) c->setCurrentIndex(-1);
    });
  }
  for (QComboBox* c : {cb(QStringLiteral("UFCON")), cb(QStringLiteral("UFDEV"))}) {
    c->addItems(m_estados);
    c->setCurrentIndex(-1);
  }
  for (const char* v : kValores) ed(QString::fromLatin1(v))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The client's CPF/CNPJ is left out of PTrataCampos, so it starts disabled here. Inclusion and
  // alteration enable it on their own, and PCancelaOperacao disables it.
  ed(QStringLiteral("CGCCPFCLI"))->setEnabled(false);
  ed(QStringLiteral("PesqCliente"))->setVisible(false);
  // The search grid's columns.
  const QStringList titulos = {"Código", "Ficha", "Nome", "Nascimento", "Cgc - Cpf", "Documento", "Órgão emissor", "Uf",
                               "Estado Civil", "Nome da Mãe", "Endereço", "Bairro", "Cep", "Tipo de residência",
                               "Telefone", "Celular", "E-Mail", "Empresa", "Tel. Empresa", "Ramal", "Admissão", "",
                               "Renda", "Outras Rendas", "Conjuje", "Cpf"};
  // The 26 headings pair by position with the 26 names in colunas in BtIniciaPesqClick; the blank
  // one, after "Admissão", belongs to CARGOFUNCAOCLI. A column added or moved in one list must be
  // changed in the other.
  m_grade->setColumnCount(int(titulos.size()));
  m_grade->setHorizontalHeaderLabels(titulos);
}

// Reads the settings and the list of states in one try block: the first failure shows its message
// and skips the reads after it, leaving those members as they were. A table without rows also
// leaves its member unchanged.
void TFFichaCadastral::PLeParametros()
{
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select BloqCgcInvCli, MascaraTelefone, CodClienteEmp From ParaCad"));
    q.Open();
    if (!q.IsEmpty()) m_bloqCgcInvCli = q.Fields(0).AsString().trimmed();
    TConsulta f(conexao());
    f.setSQL(QStringLiteral("Select BloqueiaCpfCgc From ParaFat"));
    f.Open();
    if (!f.IsEmpty()) m_bloqueiaCpfCgc = f.Fields(0).AsString().trimmed();
    m_estados = TFichaCadastralDao(conexao()).FEstados();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Outside the try block, so both lists are rebuilt from m_estados after a failed read too. The
  // clear drops what PConfiguraCampos put there, which would otherwise appear twice.
  for (QComboBox* c : {cb(QStringLiteral("UFCON")), cb(QStringLiteral("UFDEV"))}) {
    c->clear();
    c->addItems(m_estados);
    c->setCurrentIndex(-1);
  }
}

// ------------------------------------------------------------------ state

QString TFFichaCadastral::statusTexto(int painel) const { return (painel == 0 ? m_painel0 : m_painel1)->text(); }

void TFFichaCadastral::PStatus(const QString& painel0, const QString& painel1)
{
  m_painel0->setText(painel0);
  m_painel1->setText(painel1);
}

QString TFFichaCadastral::FNivelAcessoTela() const { return TServicosJanelas::FNivelAcesso(kTelaFicha); }

// Gives the position of the chosen option, or -1 when none is chosen or the column has no group.
// The position is an index into the group's codes.
int TFFichaCadastral::FIndiceGrupo(const QString& coluna) const
{
  const TGrupoFicha g = m_grupos.value(coluna);
  return g.grupo ? g.grupo->checkedId() : -1;
}

// Chooses an option by position; -1 matches no button id and so clears the group. Unknown columns
// are ignored.
void TFFichaCadastral::PDefineGrupo(const QString& coluna, int indice)
{
  const TGrupoFicha g = m_grupos.value(coluna);
  if (!g.grupo) return;
  // An exclusive button group does not let its checked button be unchecked, so exclusivity is
  // lifted while the states are set and restored afterwards. Without this, clearing the group
  // would have no effect.
  g.grupo->setExclusive(false);
  for (QAbstractButton* b : g.grupo->buttons()) b->setChecked(g.grupo->id(b) == indice);
  g.grupo->setExclusive(true);
}

// Empties what is on the screen and leaves m_ficha and PesqCliente alone; callers clear those when
// they need to. The loop handles edits and lists only, so the notes, the code, which is not in
// m_camposDados, and the option groups follow separately.
void TFFichaCadastral::PLimpaCampos()
{
  for (QWidget* c : std::as_const(m_camposDados)) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) e->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(c)) combo->setCurrentIndex(-1);
  }
  m_observacao->clear();
  ed(QStringLiteral("CodCliente"))->clear();
  for (auto it = m_grupos.cbegin(); it != m_grupos.cend(); ++it) PDefineGrupo(it.key(), -1);
}

// Covers the operation buttons together with OK, Cancel and print; the arrows and "Sair" are not
// touched, so the user can still turn pages or leave.
void TFFichaCadastral::PHabilitaBotoes(bool habilita)
{
  for (const char* n : {"BtInc", "BtAlt", "BtExc", "Pesquisar", "btnImprimiFicha", "btOk", "btCancel"})
    w(QString::fromLatin1(n))->setEnabled(habilita);
}

// Sets the buttons for a window at rest. Search and print are on at any access level; level "3"
// adds inclusion, alteration and exclusion, level "2" adds the first two, and any other value adds
// nothing. OK and Cancel go off, so an operation that needs them turns them on afterwards.
void TFFichaCadastral::PHabilitaBotoesAcesso()
{
  for (const char* n : {"BtInc", "BtAlt", "BtExc", "btOk", "btCancel"}) w(QString::fromLatin1(n))->setEnabled(false);
  w(QStringLiteral("Pesquisar"))->setEnabled(true);
  w(QStringLiteral("btnImprimiFicha"))->setEnabled(true);
  const QString nivel = FNivelAcessoTela();
  if (nivel == u"3") {
    for (const char* n : {"BtInc", "BtAlt", "BtExc"}) w(QString::fromLatin1(n))->setEnabled(true);
  } else if (nivel == u"2") {
    w(QStringLiteral("BtInc"))->setEnabled(true);
    w(QStringLiteral("BtAlt"))->setEnabled(true);
    TMessageUtil::PFoco(w(QStringLiteral("BtInc")));
  }
}

// Enables the telephone edits and also settles whether the client's CPF/CNPJ may be changed. The
// question goes to TClienteBO only in an alteration with the number filled in, so m_operacao,
// m_ficha and the edit's text must be set before this call. In the other cases the edit is not
// read-only, though it may still be disabled.
void TFFichaCadastral::PHabilitaTelefones(bool habilita)
{
  for (const QString& t : std::as_const(m_telefones)) ed(t)->setEnabled(habilita);
  QLineEdit* cgc = ed(QStringLiteral("CGCCPFCLI"));
  bool bloqueia = false;
  if (habilita && m_operacao == u"A" && !cgc->text().trimmed().isEmpty()) {
    try {
      bloqueia = TClienteBO::get()->bloqueiaAlteracaoCNPJCPF(m_ficha.value(QStringLiteral("CODCLIENTE")).toString());
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  cgc->setReadOnly(bloqueia);
}

// Enables or disables the data controls except the telephones and the client's CPF/CNPJ, which
// follow rules of their own. A caller that opens the file for typing must therefore also call
// PHabilitaTelefones(true) and enable CGCCPFCLI.
void TFFichaCadastral::PTrataCampos(bool habilita)
{
  m_camposHabilitados = habilita;
  for (QWidget* c : std::as_const(m_camposDados)) {
    if (m_telefones.contains(c->objectName()) || c->objectName() == u"CGCCPFCLI") continue;
    c->setEnabled(habilita);
  }
}

// Swaps the search layout with the normal one. It changes visibility only: hidden buttons may stay
// enabled, which is why the key handlers test both. The print button stays visible in both
// layouts.
void TFFichaCadastral::PModoPesquisa(bool pesquisa)
{
  for (const char* n : {"BtInc", "BtAlt", "BtExc", "btCancel", "BtSair", "btOk", "ProxPasso", "AntPasso", "Pesquisar"})
    w(QString::fromLatin1(n))->setVisible(!pesquisa);
  m_painelPesquisa->setVisible(pesquisa);
  m_grade->setVisible(pesquisa);
  m_paginas->setVisible(!pesquisa);
  m_linhaCodigo->setVisible(!pesquisa);
}

// Looks at the outer tab only. On tabs 1 and 2 both arrows stay on, since there is a step in
// either direction whichever sub-tab is shown.
void TFFichaCadastral::PHabilitaPassos()
{
  const int p = m_paginas->currentIndex();
  const bool ultima = p == 3, primeira = p == 0;
  w(QStringLiteral("ProxPasso"))->setEnabled(!ultima);
  w(QStringLiteral("AntPasso"))->setEnabled(!primeira);
}

// Goes to a page and, on pages 1 and 2, to the given sub-tab. Going to page 0 also puts both
// sub-tabs back to their first page, so a new operation starts from a known position.
void TFFichaCadastral::PPagina(int pagina, int subPagina)
{
  m_paginas->setCurrentIndex(pagina);
  if (pagina == 1) m_subReferencias->setCurrentIndex(subPagina);
  if (pagina == 2) m_subDevedor->setCurrentIndex(subPagina);
  if (pagina == 0) {
    m_subReferencias->setCurrentIndex(0);
    m_subDevedor->setCurrentIndex(0);
  }
  // The tab signal is not sent when the index stays the same, so the arrows are updated here too.
  PHabilitaPassos();
}

// The steps: Cliente, Referências, Cônjuge, Devedor, Referências do devedor, Observação.
void TFFichaCadastral::ProxPassoClick()
{
  // Steps over tab and sub-tab: 0, then 1/0, 1/1, 2/0, 2/1 and 3. On tab 3 no branch applies and
  // nothing happens.
  const int p = m_paginas->currentIndex();
  if (p == 0) PPagina(1, 0);
  else if (p == 1 && m_subReferencias->currentIndex() == 0) PPagina(1, 1);
  else if (p == 1) PPagina(2, 0);
  else if (p == 2 && m_subDevedor->currentIndex() == 0) PPagina(2, 1);
  else if (p == 2) PPagina(3);
}

void TFFichaCadastral::AntPassoClick()
{
  // The same path backwards, so a tab entered from its right opens on its second sub-tab: from 3
  // to 2/1, then 2/0, then 1/1.
  const int p = m_paginas->currentIndex();
  if (p == 3) PPagina(2, 1);
  else if (p == 2 && m_subDevedor->currentIndex() == 1) PPagina(2, 0);
  else if (p == 2) PPagina(1, 1);
  else if (p == 1 && m_subReferencias->currentIndex() == 1) PPagina(1, 0);
  else if (p == 1) PPagina(0);
}

// ------------------------------------------------------------------ operations

void TFFichaCadastral::BtIncClick()
{
  // The handlers test the button because they are also called from keys and from other methods.
  // Code that starts an operation itself, such as btOkClick or PesqClienteEnter, must enable the
  // button first or the call does nothing.
  if (!w(QStringLiteral("BtInc"))->isEnabled()) return;
  m_operacao = QStringLiteral("I");
  PIniciaOperacao();
}

void TFFichaCadastral::BtAltClick()
{
  if (!w(QStringLiteral("BtAlt"))->isEnabled()) return;
  // PIniciaOperacao and PHabilitaTelefones both decide by this letter, so it is set before
  // anything else.
  m_operacao = QStringLiteral("A");
  PIniciaOperacao();
}

void TFFichaCadastral::BtExcClick()
{
  if (!w(QStringLiteral("BtExc"))->isEnabled()) return;
  m_operacao = QStringLiteral("E");
  PIniciaOperacao();
}

void TFFichaCadastral::PesquisarClick()
{
  // Also reached from btnImprimiFichaClick, when the user asks to print with no file on the
  // screen.
  if (!w(QStringLiteral("Pesquisar"))->isEnabled()) return;
  m_operacao = QStringLiteral("P");
  PIniciaOperacao();
}

void TFFichaCadastral::PNovaFicha()
{
  // The number is given when the file is saved, inside its transaction.
  m_ficha.clear();
  // Tells FTeclaEnter that fields are being filled in, so that Enter on the last field of the
  // first page may turn the page.
  m_editando = true;
}

// Starts the operation in m_operacao, or carries on with it. An alteration or exclusion may pass
// here twice: first with no file, to ask for the code in PesqCliente, and again with
// m_fichaCarregada set, after PesqClienteEnter has found the file.
void TFFichaCadastral::PIniciaOperacao()
{
  // Common start of inclusion, alteration and exclusion: first page, and the operation buttons off
  // so that another operation cannot begin over this one. OK and Cancel go off too, so the
  // branches turn them on again.
  auto passoInicial = [this](const QString& nome) {
    PStatus(QString());
    PPagina(0);
    PHabilitaBotoes(false);
    m_painel0->setText(nome);
  };
  QLineEdit* pesq = ed(QStringLiteral("PesqCliente"));
  if (m_operacao == u"I") {
    passoInicial(QStringLiteral("Inclusão"));
    PLimpaCampos();
    PNovaFicha();
    w(QStringLiteral("btOk"))->setEnabled(true);
    w(QStringLiteral("btCancel"))->setEnabled(true);
    PTrataCampos(true);
    ed(QStringLiteral("CGCCPFCLI"))->setEnabled(true);
    TMessageUtil::PFoco(ed(QStringLiteral("NOMECLI")));
    // Here this also lifts a read-only state that an earlier alteration may have left on the
    // CPF/CNPJ.
    PHabilitaTelefones(true);
  } else if (m_operacao == u"A") {
    passoInicial(QStringLiteral("Alteração"));
    // With no file to change, the fields stay closed and PesqCliente replaces CodCliente. Enter in
    // it runs PesqClienteEnter, which loads the file and comes back here.
    if (!m_fichaCarregada || m_pesquisaCancelada) {
      PHabilitaTelefones(false);
      PTrataCampos(false);
      pesq->setVisible(true);
      pesq->setEnabled(true);
      ed(QStringLiteral("CodCliente"))->setVisible(false);
      TMessageUtil::PFoco(pesq);
    } else if (m_ficha.isEmpty()) {
      // Reached when m_fichaCarregada is set but the record is empty, as after PMostraFichaCliente
      // finds no file.
      TMessageUtil::FInformacao(QStringLiteral("Não existem registros para serem alterados."));
    } else {
      m_editando = true;
      PTrataCampos(true);
      ed(QStringLiteral("CGCCPFCLI"))->setEnabled(true);
      // Must follow the setting of the operation and the loading of the record, which it uses to
      // decide whether the CPF/CNPJ can be edited.
      PHabilitaTelefones(true);
      TMessageUtil::PFoco(ed(QStringLiteral("NOMECLI"))->isEnabled() ? w(QStringLiteral("NOMECLI"))
                                                                      : w(QStringLiteral("ProxPasso")));
    }
    DataAdmissaoExit2();
    w(QStringLiteral("btOk"))->setEnabled(true);
    w(QStringLiteral("btCancel"))->setEnabled(true);
    // Good for one alteration: VoltarClick sets it when a search with results is abandoned, so the
    // next alteration asks for a code, and it is dropped here.
    m_pesquisaCancelada = false;
  } else if (m_operacao == u"E") {
    passoInicial(QStringLiteral("Exclusão"));
    PTrataCampos(false);
    PHabilitaTelefones(false);
    w(QStringLiteral("btOk"))->setEnabled(true);
    w(QStringLiteral("btCancel"))->setEnabled(true);
    // With a file loaded or a code typed, goes on to PExcluiFicha, which asks for confirmation.
    // Otherwise it asks for the code first, and OK or Enter continues from there.
    if (m_fichaCarregada || !pesq->text().trimmed().isEmpty()) {
      PExcluiFicha();
    } else {
      PLimpaCampos();
      pesq->setVisible(true);
      pesq->setEnabled(true);
      ed(QStringLiteral("CodCliente"))->setVisible(false);
      TMessageUtil::PFoco(pesq);
    }
  } else if (m_operacao == u"P") {
    PStatus(QStringLiteral("Pesquisa"));
    PHabilitaBotoesAcesso();
    // A new search starts from nothing: the record, the earlier results and the grid rows go
    // together, since the grid's row numbers are indexes into m_resultado.
    m_ficha.clear();
    m_resultado.clear();
    m_grade->setRowCount(0);
    PModoPesquisa(true);
    TMessageUtil::PFoco(ed(QStringLiteral("EdtPesq")));
  }
}

// Ends whatever is running and returns to the resting state. Nothing is written to the database;
// PExcluiFicha also uses it to finish after an exclusion.
void TFFichaCadastral::PCancelaOperacao()
{
  PStatus(QString());
  PPagina(0);
  m_editando = false;
  PHabilitaBotoesAcesso();
  PTrataCampos(false);
  ed(QStringLiteral("CGCCPFCLI"))->setEnabled(false);
  QLineEdit* pesq = ed(QStringLiteral("PesqCliente"));
  // An alteration that was still waiting for a code keeps the code typed; any other operation
  // loses its record and search code. The test reads m_operacao and m_fichaCarregada, so it must
  // come before both are reset below.
  if (!(m_operacao == u"A" && !m_fichaCarregada)) {
    m_ficha.clear();
    pesq->clear();
    pesq->setEnabled(false);
  }
  pesq->setVisible(false);
  ed(QStringLiteral("CodCliente"))->setVisible(true);
  PLimpaCampos();
  m_operacao.clear();
  m_fichaCarregada = false;
  // BtInc is off for access levels that may not include, and a disabled control cannot take the
  // focus, so the arrow button takes it instead.
  TMessageUtil::PFoco(w(QStringLiteral("BtInc"))->isEnabled() ? w(QStringLiteral("BtInc")) : w(QStringLiteral("ProxPasso")));
  PHabilitaTelefones(false);
}

void TFFichaCadastral::btCancelClick()
{
  if (!w(QStringLiteral("btCancel"))->isEnabled()) return;
  PCancelaOperacao();
}

// Deletes the record in m_ficha, by client code and file number, after asking the user. With no
// record it shows a message and returns, leaving the exclusion open. In the other cases the
// operation ends, whether the file was deleted, the user refused or an error was shown.
void TFFichaCadastral::PExcluiFicha()
{
  if (m_ficha.isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Não há cliente selecionado para exclusão."));
    return;
  }
  if (TMessageUtil::FConfirmacao(QStringLiteral("Confirma a exclusão?"))) {
    try {
      TGravacaoFichaCadastral(conexao(), TParametrosGravacaoCliente::Ler(conexao()), EmpresaAtual.trimmed())
        .Excluir(m_ficha.value(QStringLiteral("CODCLIENTE")).toString(), m_ficha.value(QStringLiteral("CODFICHA")).toInt());
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  // PCancelaOperacao keeps the record and search code for one case of "A"; with "E" set it clears
  // both.
  m_operacao = QStringLiteral("E");
  PCancelaOperacao();
  PLimpaCampos();
  m_fichaCarregada = false;
  ed(QStringLiteral("PesqCliente"))->clear();
}

// Loads the file for the code typed in PesqCliente and resumes the operation that asked for it. A
// code with no file is cleared and the focus stays on the edit, so the user can try again. If the
// code has several files, the first in the list is shown.
void TFFichaCadastral::PesqClienteEnter()
{
  QLineEdit* pesq = ed(QStringLiteral("PesqCliente"));
  const QString codigo = FZeroEsquerda(pesq->text().trimmed(), 8);
  QList<TFichaCadastral> fichas;
  try {
    fichas = TFichaCadastralDao(conexao()).FPorCodigo(codigo);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (fichas.isEmpty()) {
    m_fichaCarregada = false;
    TMessageUtil::FAlerta(QStringLiteral("Cliente não Cadastrado"));
    pesq->clear();
    TMessageUtil::PFoco(pesq);
    return;
  }
  pesq->setVisible(false);
  ed(QStringLiteral("CodCliente"))->setVisible(true);
  PAtribuiCampos(fichas.first());
  PPagina(0);
  if (m_operacao == u"A") {
    m_fichaCarregada = true;
    // PIniciaOperacao turned the button off when the alteration began, and BtAltClick does nothing
    // with it off. With m_fichaCarregada now set, this second pass opens the fields.
    w(QStringLiteral("BtAlt"))->setEnabled(true);
    BtAltClick();
  } else if (m_operacao == u"E") {
    m_fichaCarregada = true;
    PExcluiFicha();
    // PExcluiFicha has ended the operation and emptied m_operacao. At level "3" a new exclusion
    // starts at once, so the user can go on to the next code without pressing the button again.
    if (FNivelAcessoTela() == u"3") {
      m_operacao = QStringLiteral("E");
      w(QStringLiteral("BtExc"))->setEnabled(true);
      BtExcClick();
    }
  }
}

// Shows a client's file, looked up by the digits of the CPF/CNPJ or by the code. The number is
// written first, so it stays on the screen when there is no file. m_fichaCarregada is set in
// either case, so a later alteration reports the empty record instead of asking for a code.
void TFFichaCadastral::PMostraFichaCliente(const QString& cpfCnpj, const QString& codCliente)
{
  ed(QStringLiteral("CGCCPFCLI"))->setText(cpfCnpj);
  QList<TFichaCadastral> fichas;
  try {
    fichas = TFichaCadastralDao(conexao()).FPorCpfCnpjOuCodigo(FExtraiDigitos(cpfCnpj), codCliente);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (!fichas.isEmpty()) PAtribuiCampos(fichas.first());
  m_fichaCarregada = true;
}

void TFFichaCadastral::PIncluiFichaCliente(const QString& codCliente, const QString& nome, const QString& cpfCnpj,
                                           const QString& endereco, const QString& numero, const QString& bairro,
                                           const QString& estado, const QString& codCidade, const QString& cep,
                                           const QString& telefone, const QString& celular, const QString& email)
{
  Q_UNUSED(telefone);
  // BtIncClick does nothing while its button is off. It must also run before the edits are filled,
  // because starting an inclusion clears the fields.
  w(QStringLiteral("BtInc"))->setEnabled(true);
  BtIncClick();
  ed(QStringLiteral("PesqCliente"))->setText(codCliente);
  ed(QStringLiteral("NOMECLI"))->setText(nome);
  ed(QStringLiteral("CGCCPFCLI"))->setText(cpfCnpj);
  ed(QStringLiteral("ENDERECORESCLI"))->setText(endereco);
  ed(QStringLiteral("edtNumeroResCli"))->setText(numero);
  ed(QStringLiteral("BAIRRORESCLI"))->setText(bairro);
  ed(QStringLiteral("UFRESCLI"))->setText(estado);
  // The list must hold the cities of this state before PDefineCidade can choose one in it.
  PRecarregaCidades(cb(QStringLiteral("CODCIDADERESCLI")), estado);
  PDefineCidade(cb(QStringLiteral("CODCIDADERESCLI")), codCidade);
  ed(QStringLiteral("CEPRESCLI"))->setText(cep);
  ed(QStringLiteral("CELULARCLI"))->setText(FFormataTelefone(celular));
  ed(QStringLiteral("EMAILCLI"))->setText(email);
}

// ------------------------------------------------------------------ search

void TFFichaCadastral::BtIniciaPesqClick()
{
  try {
    m_resultado = TFichaCadastralDao(conexao()).FPesquisa(ed(QStringLiteral("EdtPesq"))->text().trimmed());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Names in the order of the grid's headings, set in PConfiguraCampos.
  static const char* const colunas[] = {
    "CODCLIENTE",     "CODFICHA",   "NOMECLI",    "DATANASCIMENTOCLI", "CGCCPFCLI",     "DOCUMENTOCLI", "ORGAOEMISSORCLI",
    "UFCLI",          "ESTADOCIVILCLI", "NOMEMAECLI", "ENDERECORESCLI", "BAIRRORESCLI", "CEPRESCLI",
    "TIPORESIDENCIARESCLI", "TELEFONECLI", "CELULARCLI", "EMAILCLI", "NOMEEMP", "TELEFONEEMP", "RAMALEMP",
    "DATAADMISSAOCLI", "CARGOFUNCAOCLI", "RENDACLI", "OUTRASRENDASCLI", "NOMECON", "CPFCON"};
  m_grade->setRowCount(int(m_resultado.size()));
  for (int r = 0; r < m_resultado.size(); ++r)
    for (int c = 0; c < int(std::size(colunas)); ++c) {
      const QString coluna = QString::fromLatin1(colunas[c]);
      const QVariant v = m_resultado[r].value(coluna);
      QString texto = v.toString();
      // Dates and money are formatted for reading and the rest is shown as stored. A null date or
      // amount gives an empty cell.
      if (FColunaData(coluna)) texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
      else if (FColunaValor(coluna)) texto = formataValorFicha(v);
      // The table takes ownership of the item and deletes any that was in the cell, so repeated
      // searches need no clean-up.
      m_grade->setItem(r, c, new QTableWidgetItem(texto));
    }
  m_grade->resizeColumnsToContents();
  if (m_resultado.isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Não foi encontrada uma ficha para este cliente."));
    return;
  }
  // The first row is made current so that Enter can choose it straight away; PEscolheFichaPesquisa
  // works from the current row.
  m_grade->setCurrentCell(0, 0);
  TMessageUtil::PFoco(m_grade);
  m_fichaCarregada = true;
}

void TFFichaCadastral::PEscolheFichaPesquisa()
{
  const int linha = m_grade->currentRow();
  // The row number is used as an index into m_resultado, so the grid must keep the order of the
  // results; sorting it would open the wrong file. The row is -1 when no cell is current.
  if (m_resultado.isEmpty() || linha < 0) return;
  PPagina(0);
  m_fichaCarregada = true;
  const TFichaCadastral escolhida = m_resultado.value(linha);
  // Back to the normal layout with the file kept.
  PModoPesquisa(false);
  PAtribuiCampos(escolhida);
  // The chosen file is shown for reading. Editing starts with "Alteração", which finds
  // m_fichaCarregada set and does not ask for a code.
  PTrataCampos(false);
  ed(QStringLiteral("PesqCliente"))->setVisible(false);
  ed(QStringLiteral("PesqCliente"))->setEnabled(false);
  ed(QStringLiteral("CodCliente"))->setVisible(true);
  // Cancel is turned on so that the user can put the chosen file away and get the resting buttons
  // back; until then a new inclusion is blocked.
  w(QStringLiteral("BtInc"))->setEnabled(false);
  w(QStringLiteral("btCancel"))->setEnabled(true);
  QLineEdit* adm = ed(QStringLiteral("DataAdmissao"));
  // PAtribuiCampos wrote month and year with a slash, and here "03/2015" becomes "032015". Saving
  // keeps the digits only, so both forms store the same value.
  adm->setText(adm->text().remove(QLatin1Char('/')));
}

void TFFichaCadastral::VoltarClick()
{
  PModoPesquisa(false);
  // Must be tested before the results are cleared on the next line. The flag outlives
  // PCancelaOperacao and is used up by the next alteration.
  if (!m_resultado.isEmpty()) m_pesquisaCancelada = true;
  m_resultado.clear();
  PCancelaOperacao();
  PTrataCampos(false);
  ed(QStringLiteral("CodCliente"))->setVisible(true);
  ed(QStringLiteral("PesqCliente"))->setVisible(false);
}

// ------------------------------------------------------------------ showing and saving

void TFFichaCadastral::PAtribuiCampos(const TFichaCadastral& f)
{
  // The whole record is kept, not just what has a control. Columns such as CODFICHA stay in
  // m_ficha while PColetaCampos writes over the others, and the saving and exclusion calls rely on
  // them.
  m_ficha = f;
  // A missing or null column comes out as empty text, so the lines below need no test for it.
  auto texto = [&f](const QString& c) { return f.value(c).toString().trimmed(); };
  // The city lists are loaded first and the cities chosen near the end, because a city can be
  // selected only once its state's list is there.
  PRecarregaCidades(cb(QStringLiteral("CODCIDADERESCLI")), texto(QStringLiteral("UFRESCLI")));
  PRecarregaCidades(cb(QStringLiteral("CodCidadeEmp")), texto(QStringLiteral("UFEMP")));
  PRecarregaCidades(cb(QStringLiteral("CODCIDADEDEV")), texto(QStringLiteral("UFRESDEV")));
  ed(QStringLiteral("CodCliente"))->setText(texto(QStringLiteral("CODCLIENTE")));
  for (const char* c : kEditsColuna) ed(QString::fromLatin1(c))->setText(texto(QString::fromLatin1(c)));
  // Replaces the unformatted numbers that the loop above wrote in these same edits.
  for (const char* v : kValores) ed(QString::fromLatin1(v))->setText(formataValorFicha(f.value(QString::fromLatin1(v))));
  for (const auto& n : kEditsNomeados) ed(QString::fromLatin1(n[0]))->setText(texto(QString::fromLatin1(n[1])));
  for (const auto& d : kDatas) {
    const QDate data = f.value(QString::fromLatin1(d[1])).toDate();
    ed(QString::fromLatin1(d[0]))->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  }
  const QString adm = texto(QStringLiteral("DATAADMISSAOCLI"));
  // "032015" is shown as "03/2015". A lone slash counts as no date.
  ed(QStringLiteral("DataAdmissao"))->setText(adm.isEmpty() || adm == u"/" ? QString() : adm.left(2) + QLatin1Char('/') + adm.mid(2, 4));
  for (const QString& c : {QStringLiteral("TempoContaCli"), QStringLiteral("TempoContaDev")}) {
    const QString t = ed(c)->text();
    // Only a full six-digit month and year gets the slash; shorter or already punctuated text
    // stays as it is.
    if (t.size() == 6) ed(c)->setText(t.left(2) + QLatin1Char('/') + t.mid(2));
  }
  m_observacao->setPlainText(f.value(QStringLiteral("OBSERVACAO")).toString());
  const QString cgc = texto(QStringLiteral("CGCCPFCLI"));
  // 11 digits are a CPF and 14 a CNPJ; a value of any other length is shown unformatted so that
  // nothing stored is hidden.
  ed(QStringLiteral("CGCCPFCLI"))->setText(cgc.size() == 11 || cgc.size() == 14 ? TFuncoesTexto::FFormataCpfCnpj(cgc) : cgc);
  // Codes to controls.
  const int doc = texto(QStringLiteral("DOCUMENTOCLI")).toInt() - 1;
  // Codes "1" to "6" are positions counted from one: "3" selects index 2. Empty or non-numeric
  // text converts to 0, gives -1 and leaves nothing selected, as does a code above 6.
  cb(QStringLiteral("DOCUMENTOCLI"))->setCurrentIndex(doc >= 0 && doc < 6 ? doc : -1);
  ed(QStringLiteral("EdTipoDoc"))->setText(doc >= 0 && doc < 6 ? FLetraItem(FTiposDocumentoCliente()[doc]) : QString());
  // Marital status is stored as a letter, unlike the document type, so its position is looked up
  // by letter; -1 clears both controls.
  const int civil = FIndiceLetra(FEstadosCivisCliente(), texto(QStringLiteral("ESTADOCIVILCLI")));
  cb(QStringLiteral("EstadoCivilCli"))->setCurrentIndex(civil);
  ed(QStringLiteral("EdCivil"))->setText(civil >= 0 ? FLetraItem(FEstadosCivisCliente()[civil]) : QString());
  // The position of the code is the id of the button: "A" in TIPORESIDENCIARESCLI gives 1,
  // "Alugada". A code not in the list gives -1 and clears the group.
  for (auto it = m_grupos.cbegin(); it != m_grupos.cend(); ++it)
    PDefineGrupo(it.key(), int(it.value().codigos.indexOf(texto(it.key()))));
  PDefineCidade(cb(QStringLiteral("CODCIDADERESCLI")), texto(QStringLiteral("CODCIDADERESCLI")));
  PDefineCidade(cb(QStringLiteral("CodCidadeEmp")), texto(QStringLiteral("CODCIDADEEMP")));
  PDefineCidade(cb(QStringLiteral("CODCIDADEDEV")), texto(QStringLiteral("CODCIDADEDEV")));
  cb(QStringLiteral("UFCON"))->setCurrentIndex(cb(QStringLiteral("UFCON"))->findText(texto(QStringLiteral("UFCON"))));
  cb(QStringLiteral("UFDEV"))->setCurrentIndex(cb(QStringLiteral("UFDEV"))->findText(texto(QStringLiteral("UFDEV"))));
  for (const QString& t : std::as_const(m_telefones)) ed(t)->setText(FFormataTelefone(texto(t)));
  // A file just shown is for reading; an alteration opens the telephones afterwards.
  PHabilitaTelefones(false);
}

// The controls into the file's columns, in their stored forms.
void TFFichaCadastral::PColetaCampos()
{
  // Works on m_ficha itself, so columns without a control keep their values. The first loop stores
  // the edits as plain text and later steps replace some of them with numbers, nulls or bare
  // digits; moved before that loop, their results would be lost.
  TFichaCadastral& f = m_ficha;
  // Taken before the loops overwrite the column, because Alterar needs the number the file had as
  // well as the new one.
  m_cpfCnpjAnterior = f.value(QStringLiteral("CGCCPFCLI")).toString().trimmed();
  auto textoEd = [this](const QString& n) { return ed(n)->text().trimmed(); };
  for (const char* c : kEditsColuna) f.insert(QString::fromLatin1(c), textoEd(QString::fromLatin1(c)));
  for (const char* c : {"ANORESCLI", "MESRESCLI", "ANORESDEV", "MESRESDEV"}) {
    const QString t = textoEd(QString::fromLatin1(c));
    // Empty means unknown and is stored as null, so that it differs from zero years or months.
    f.insert(QString::fromLatin1(c), t.isEmpty() ? QVariant() : QVariant(t.toInt()));
  }
  for (const char* v : kValores) {
    const QString t = textoEd(QString::fromLatin1(v));
    // "1.234,50" is stored as 1234.5 and an empty edit as null, the counterpart of
    // formataValorFicha.
    f.insert(QString::fromLatin1(v), t.isEmpty() ? QVariant() : QVariant(valorDigitadoFicha(t)));
  }
  for (const auto& n : kEditsNomeados) f.insert(QString::fromLatin1(n[1]), textoEd(QString::fromLatin1(n[0])));
  // The slash is for display only: "03/2015" goes back to "032015", the form PAtribuiCampos
  // expects.
  for (const char* c : {"TEMPOCONTACLI", "TEMPOCONTADEV"}) f.insert(QString::fromLatin1(c), FExtraiDigitos(f.value(QString::fromLatin1(c)).toString()));
  for (const auto& d : kDatas) {
    const QString t = ed(QString::fromLatin1(d[0]))->text();
    const QDate data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // An incomplete or impossible date, such as 31/02, does not parse and is stored as null.
    f.insert(QString::fromLatin1(d[1]), data.isValid() ? QVariant(data) : QVariant());
  }
  const QString adm = textoEd(QStringLiteral("DataAdmissao"));
  f.insert(QStringLiteral("DATAADMISSAOCLI"), adm.isEmpty() || adm == u"/" ? QString() : FExtraiDigitos(adm));
  const int civil = cb(QStringLiteral("EstadoCivilCli"))->currentIndex();
  // The letter is taken only when the list has a selection, so a letter with no matching item is
  // not stored.
  f.insert(QStringLiteral("ESTADOCIVILCLI"), civil >= 0 ? textoEd(QStringLiteral("EdCivil")) : QString());
  // The punctuation put on by PAtribuiCampos comes off, since its length test of 11 or 14 counts
  // digits alone.
  f.insert(QStringLiteral("CGCCPFCLI"), FExtraiDigitos(textoEd(QStringLiteral("CGCCPFCLI"))));
  for (const char* c : {"CNPJEMP", "CPFCON", "CNPJEMPCON", "CPFDEV"})
    f.insert(QString::fromLatin1(c), FExtraiDigitos(textoEd(QString::fromLatin1(c))));
  for (const QString& t : std::as_const(m_telefones)) f.insert(t, FExtraiDigitos(textoEd(t)));
  const int doc = cb(QStringLiteral("DOCUMENTOCLI"))->currentIndex();
  // Reverse of the conversion in PAtribuiCampos: index 2 is stored as "3", and no selection as
  // empty text.
  f.insert(QStringLiteral("DOCUMENTOCLI"), doc >= 0 ? QString::number(doc + 1) : QString());
  for (auto it = m_grupos.cbegin(); it != m_grupos.cend(); ++it) {
    const int i = FIndiceGrupo(it.key());
    // The id of the chosen button picks the code in the same position; with none chosen the column
    // is emptied, so a cleared option does not keep its old code.
    f.insert(it.key(), i >= 0 ? it.value().codigos.value(i) : QString());
  }
  f.insert(QStringLiteral("CODCIDADERESCLI"), FCidade(cb(QStringLiteral("CODCIDADERESCLI"))));
  f.insert(QStringLiteral("CODCIDADEEMP"), FCidade(cb(QStringLiteral("CodCidadeEmp"))));
  f.insert(QStringLiteral("CODCIDADEDEV"), FCidade(cb(QStringLiteral("CODCIDADEDEV"))));
  f.insert(QStringLiteral("UFCON"), cb(QStringLiteral("UFCON"))->currentText());
  f.insert(QStringLiteral("UFDEV"), cb(QStringLiteral("UFDEV"))->currentText());
  f.insert(QStringLiteral("OBSERVACAO"), m_observacao->toPlainText());
}

// Saves an inclusion or alteration, offers to print it and starts the same operation again for the
// next file. m_validandoOk is on for the duration, so every way out must turn it off.
void TFFichaCadastral::btOkClick()
{
  if (!w(QStringLiteral("btOk"))->isEnabled()) return;
  m_validandoOk = true;
  if (m_operacao == u"E") {
    // For an exclusion, OK runs the operation again: with a file loaded or a code typed it reaches
    // PExcluiFicha, otherwise the code is asked for again.
    PIniciaOperacao();
    m_validandoOk = false;
    return;
  }
  if (!FValidaDados()) {
    m_validandoOk = false;
    return;
  }
  const bool inclusao = m_operacao == u"I";
  PColetaCampos();
  try {
    TGravacaoFichaCadastral gravacao(conexao(), TParametrosGravacaoCliente::Ler(conexao()), EmpresaAtual.trimmed());
    if (inclusao) {
      gravacao.Incluir(m_ficha);
      // The client code is read from the record after Incluir, since a new file has no number
      // until it is saved.
      ed(QStringLiteral("CodCliente"))->setText(m_ficha.value(QStringLiteral("CODCLIENTE")).toString());
    } else if (!gravacao.Alterar(m_ficha, m_cpfCnpjAnterior)) {
      TMessageUtil::FAlerta(QStringLiteral("Cliente não encontrado."));
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    m_validandoOk = false;
    // The fields and the operation are left as they are, so the user can correct the data and
    // press OK again.
    return;
  }
  PPagina(0);
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(kTelaFicha);
  // Modal, so the global OpcaoImpressao holds the user's answer on the next line. "V" and "I" both
  // print, with the flag passed to PImprimeFicha true for "V"; any other value skips printing.
  // This must come before the record is cleared below, because the client code is taken from it.
  tela->ShowModal();
  if (OpcaoImpressao == u"V" || OpcaoImpressao == u"I")
    PImprimeFicha(m_ficha.value(QStringLiteral("CODCLIENTE")).toString(), OpcaoImpressao == u"V");
  PTrataCampos(false);
  PLimpaCampos();
  m_editando = false;
  if (inclusao) {
    // The buttons were turned off when the operation began, so the one needed is enabled before
    // its handler is called. The inclusion starts on an empty file; the alteration, with
    // m_fichaCarregada off, asks for the next code.
    w(QStringLiteral("BtInc"))->setEnabled(true);
    BtIncClick();
  } else {
    m_fichaCarregada = false;
    m_ficha.clear();
    w(QStringLiteral("BtAlt"))->setEnabled(true);
    BtAltClick();
  }
  m_validandoOk = false;
  w(QStringLiteral("AntPasso"))->setEnabled(true);
  ed(QStringLiteral("CGCCPFCLI"))->setEnabled(true);
}

void TFFichaCadastral::btnImprimiFichaClick()
{
  // CodCliente is empty unless a file is on the screen, so it serves as the test. The file is
  // printed by code, not from the edits. With none shown, the user gets a message and is taken to
  // the search.
  const QString codigo = ed(QStringLiteral("CodCliente"))->text().trimmed();
  if (!codigo.isEmpty()) {
    PImprimeFicha(codigo, true);
    return;
  }
  TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Atenção"),
                        QStringLiteral("É necessário que uma ficha esteja sendo visualizada!"));
  if (w(QStringLiteral("Pesquisar"))->isEnabled()) PesquisarClick();
}

// ------------------------------------------------------------------ keys

bool TFFichaCadastral::FTeclaF2()
{
  // Both tests are needed: in the search layout the button is hidden but may still be enabled, and
  // F2 must not start an inclusion there. The key counts as handled either way. F3, F4 and F8
  // follow the same rule.
  if (w(QStringLiteral("BtInc"))->isVisible() && w(QStringLiteral("BtInc"))->isEnabled()) BtIncClick();
  return true;
}

bool TFFichaCadastral::FTeclaF3()
{
  if (w(QStringLiteral("BtAlt"))->isVisible() && w(QStringLiteral("BtAlt"))->isEnabled()) BtAltClick();
  return true;
}

bool TFFichaCadastral::FTeclaF4()
{
  if (w(QStringLiteral("BtExc"))->isVisible() && w(QStringLiteral("BtExc"))->isEnabled()) BtExcClick();
  return true;
}

bool TFFichaCadastral::FTeclaF8()
{
  if (w(QStringLiteral("Pesquisar"))->isVisible() && w(QStringLiteral("Pesquisar"))->isEnabled()) PesquisarClick();
  return true;
}

bool TFFichaCadastral::FTeclaEsc()
{
  // Undoes one level per press: leaves the search, or else cancels the operation, or else closes
  // the window. "Voltar" is visible only in the search layout, so its visibility tells which
  // layout is on.
  if (w(QStringLiteral("Voltar"))->isVisible()) VoltarClick();
  else if (w(QStringLiteral("btCancel"))->isEnabled()) btCancelClick();
  else close();
  return true;
}

bool TFFichaCadastral::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco == m_grade) {
    PEscolheFichaPesquisa();
    return true;
  }
  if (foco == w(QStringLiteral("EdtPesq"))) {
    // Enter in the search text moves to the "Localizar" button; it does not run the search by
    // itself.
    TMessageUtil::PFoco(w(QStringLiteral("BtIniciaPesq")));
    return true;
  }
  if (foco == w(QStringLiteral("PesqCliente"))) {
    PesqClienteEnter();
    return true;
  }
  // OUTRASRENDASCLI is the last field of the first page. With name and CPF/CNPJ filled in, Enter
  // goes on to the references; if either is missing, the base class handles the key as in the
  // other fields.
  if (m_editando && foco == w(QStringLiteral("OUTRASRENDASCLI")) && !ed(QStringLiteral("NOMECLI"))->text().trimmed().isEmpty()
      && !ed(QStringLiteral("CGCCPFCLI"))->text().trimmed().isEmpty()) {
    // The page is turned before the focus is set, because NOMEREF1 is on a tab that is still
    // hidden at this point.
    ProxPassoClick();
    TMessageUtil::PFoco(w(QStringLiteral("NOMEREF1")));
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFFichaCadastral::FTeclaAcima()
{
  QWidget* foco = focusWidget();
  // In the grid and among these options the up arrow moves the row or the choice, so false leaves
  // the key to the control. The group is used without a null test and relies on PCriaDevedor
  // having created it.
  if (foco == m_grade || (foco && m_grupos.value(QStringLiteral("TIPOTELRESDEV")).caixa->isAncestorOf(foco))) return false;
  return TFrmBasico::FTeclaAcima();
}
