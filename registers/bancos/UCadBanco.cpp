/*
 * Builds the bank registration window on a generic register form: a configuration names the table,
 * key and messages, and the constructor ties each input to its column with optional check, read
 * and write functions. Text changes in the state and city edits drive the city combo, so typing,
 * loading a record and postal-code lookup share one path. m_validandoOk tells the field checks
 * whether the whole form is being confirmed or one field is being left. Postal-code lookup tries
 * the web service, then table CEP. The reserved bank is created when absent and is refused for
 * change and deletion.
 */
#include "registers/bancos/UCadBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UCursorEspera.h"
#include "core/log/ULogArquivo.h"
#include "core/bd/UConsulta.h"
#include "core/base/UExcecao.h"
#include "core/consultas/UConsultaCep.h"
#include "core/bd/UFuncoesBD.h"
#include "core/funcoes/UFuncoes.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/receber/UDocurecDao.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/usocadastro/UUsoCadastro.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <typeinfo>

namespace {

const QString kBancoAlteracaoProibida = QStringLiteral("Este código não pode ser alterado!");
const QString kBancoExclusaoProibida = QStringLiteral("Este código não pode ser excluído!");

void PBancoMaiusculas(QLineEdit* edit)
{
  // textEdited comes only from the user's typing, so the setText below does not call this handler
  // again, and text set by code is not converted here. setText moves the cursor to the end, hence
  // the saved position: without it, a letter typed mid-word would send the cursor away.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    if (t != t.toUpper()) {
      const int p = edit->cursorPosition();
      edit->setText(t.toUpper());
      edit->setCursorPosition(p);
    }
  });
}

// A masked edit's text() keeps its separators, so an empty CEP still reads "-". Reducing it to
// digits is what lets the checks recognise a blank field and count what was typed.
QString FBancoDigitos(const QLineEdit* edit) { return FSomenteNumeros(edit->text()).trimmed(); }

// A text of the service's answer as an edit takes it: plain upper-case text
// cut to the edit's length.
QString FBancoTextoServico(const QString& texto, const QLineEdit* edit)
{
  // Normalising comes before the cut, so the limit counts the characters that will really be
  // shown.
  QString t = TFuncoes::FNormalizaTexto(texto.simplified()).toUpper();
  return edit->maxLength() > 0 ? t.left(edit->maxLength()) : t;
}

} // namespace

// Runs in the constructor's initializer list, before any member of this class exists, so it must
// stay static and free of widget access.
TConfigCadastro TCadBanco::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadBanco");
  c.legenda = QStringLiteral("Cadastro de Bancos");
  c.tabela = QStringLiteral("BANCOS");
  c.camposChave = {QStringLiteral("CODBANCO")};
  // The same width of 4 appears in the code edit's maximum length and in the zero padding of
  // FCodigoNaTela; the three have to change together.
  c.larguraChave = 4;
  c.chaveNumerica = true;
  c.tabelaIntegracao = QStringLiteral("Bancos");
  c.chaveVideo = QStringLiteral("CADBANCO");
  c.msgTabelaVazia = QStringLiteral("Não existe nenhum banco cadastrado!");
  c.msgChaveBranco = QStringLiteral("O código do banco não pode ficar em branco!");
  c.limpaChaveBranco = false;
  c.msgChaveInvalida = QStringLiteral("Código inválido!");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!");
  c.msgChaveJaCadastrada = QStringLiteral("Código do banco já cadastrado!");
  c.msgDescricaoBranco = QStringLiteral("O nome do banco não pode ficar vazio!");
  // Consulta: the typed code is confirmed with Enter or with Ok.
  c.consultaHabilitaOk = true;
  // The bank registers' conventions: the mode letter outlives Cancelar and
  // Voltar, the open search grid shows Voltar alone, and the idle buttons come
  // back on activation only while the code is disabled.
  c.ociosoMantemOpcao = true;
  c.gradeSoVoltar = true;
  c.ativacao = TConfigCadastro::TAtivacao::ChaveDesabilitada;
  c.nomeGrade = QStringLiteral("DBGrid1");
  c.colunasGrade = {{QStringLiteral("CODBANCO"), QStringLiteral("Código"), 50},
                    {QStringLiteral("NOMEBANCO"), QStringLiteral("Nome"), 150},
                    {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 110},
                    {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 200},
                    {QStringLiteral("NUMERO"), QStringLiteral("Número"), 50},
                    {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 120},
                    {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 120},
                    {QStringLiteral("CEP"), QStringLiteral("CEP"), 70},
                    {QStringLiteral("ESTADO"), QStringLiteral("UF"), 30},
                    {QStringLiteral("CODCIDADE"), QStringLiteral("Cód. Cidade"), 70}};
  c.nomeMotorLista = QStringLiteral("PFCadBanco");
  c.tituloLista = QStringLiteral("Relatorio Bancos");
  // The positions 000 and 010 are repeated as 0 and 10 in linhaLista below; moving a column means
  // changing both.
  c.cabecalhoLista = QStringLiteral("Codigo,000;Nome,010");
  c.larguraLista = 77;
  c.linhaLista = {{QStringLiteral("CODBANCO"), 0}, {QStringLiteral("NOMEBANCO"), 10}};
  return c;
}

// Appends a label and an edit as a new last row of the fields panel. The panel must already have
// its QGridLayout, because the cast is unchecked. A maximo of 0 leaves the length alone, as the
// masked edits need, since their mask sets it.
QLineEdit* TCadBanco::novoEdit(const QString& nome, const QString& rotulo, int maximo, bool maiusculas)
{
  auto* grade = static_cast<QGridLayout*>(painelCampos()->layout());
  const int linha = grade->rowCount();
  auto* edit = new QLineEdit(painelCampos());
  edit->setObjectName(nome);
  if (maximo > 0) edit->setMaxLength(maximo);
  if (maiusculas) PBancoMaiusculas(edit);
  grade->addWidget(new QLabel(rotulo, painelCampos()), linha, 0);
  grade->addWidget(edit, linha, 1);
  return edit;
}

TCadBanco::TCadBanco(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  // Installed before the first novoEdit, which fetches this layout back from the panel.
  auto* grade = new QGridLayout(painelCampos());
  m_codigo = novoEdit(QStringLiteral("Codbanco"), QStringLiteral("Código"), 4, false);
  m_nome = novoEdit(QStringLiteral("NomeBanco"), QStringLiteral("Nome"), 20, false);
  m_cnpj = novoEdit(QStringLiteral("edtCNPJ"), QStringLiteral("CNPJ"), 0, false);
  m_cnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));

  m_grupoBoleto = new QGroupBox(QStringLiteral("Integração do Boleto Bancário"), painelCampos());
  m_grupoBoleto->setObjectName(QStringLiteral("rgpTipoIntegacaoBoleto"));
  m_botoesBoleto = new QButtonGroup(m_grupoBoleto);
  auto* linhaBoleto = new QHBoxLayout(m_grupoBoleto);
  const QStringList tipos = {QStringLiteral("Arquivos"), QStringLiteral("Híbrido"), QStringLiteral("API")};
  // The loop index becomes the button's id and is the value stored in INTEGRACAO_BOLETO:
  // "Arquivos" is 0, "Híbrido" 1 and "API" 2. Reordering the list would change the meaning of rows
  // already saved.
  for (int i = 0; i < tipos.size(); ++i) {
    auto* r = new QRadioButton(tipos[i], m_grupoBoleto);
    r->setObjectName(QStringLiteral("rgpTipoIntegacaoBoleto%1").arg(i));
    m_botoesBoleto->addButton(r, i);
    linhaBoleto->addWidget(r);
  }
  grade->addWidget(m_grupoBoleto, grade->rowCount(), 0, 1, 2);
  // The group comes and goes with the bank's code: its room stays, so that the
  // window keeps its size and its buttons their places.
  {
    QSizePolicy p = m_grupoBoleto->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    m_grupoBoleto->setSizePolicy(p);
  }
  m_grupoBoleto->hide();

  m_cep = novoEdit(QStringLiteral("edtCEP"), QStringLiteral("CEP"), 0, false);
  m_cep->setInputMask(QStringLiteral("99999-999;_"));
  auto* btnCEP = new QPushButton(QStringLiteral("CEP"), painelCampos());
  btnCEP->setObjectName(QStringLiteral("btnCEP"));
  btnCEP->setToolTip(QStringLiteral("Atualizar o endereço de acordo com o CEP digitado"));
  // If the button took the focus, a click would first finish the CEP edit, and with a blank
  // address that handler would already run the lookup before the click ran it again.
  btnCEP->setFocusPolicy(Qt::NoFocus);
  // rowCount() - 1 is the row novoEdit has just added, so the button lands beside the CEP edit.
  // Another row added in between would displace it.
  grade->addWidget(btnCEP, grade->rowCount() - 1, 2);
  connect(btnCEP, &QPushButton::clicked, this, [this] { PAtualizaEndereco(); });
  m_endereco = novoEdit(QStringLiteral("edtEndereco"), QStringLiteral("Endereço"), 60, true);
  m_numero = novoEdit(QStringLiteral("edtNumero"), QStringLiteral("Número"), 5, false);
  m_complemento = novoEdit(QStringLiteral("edtComplemento"), QStringLiteral("Complemento"), 60, false);
  m_bairro = novoEdit(QStringLiteral("edtBairro"), QStringLiteral("Bairro"), 30, true);
  m_uf = novoEdit(QStringLiteral("edtUF"), QStringLiteral("Estado"), 2, true);
  m_codCidade = novoEdit(QStringLiteral("edtCodCidade"), QStringLiteral("Cidade"), 5, true);
  m_cidades = new QComboBox(painelCampos());
  m_cidades->setObjectName(QStringLiteral("cmbMostraCidade"));
  grade->addWidget(m_cidades, grade->rowCount() - 1, 2);
  auto* btnIncluiCidade = new QPushButton(QStringLiteral("+"), painelCampos());
  btnIncluiCidade->setObjectName(QStringLiteral("btnIncluiCidade"));
  btnIncluiCidade->setToolTip(QStringLiteral("Inclui cidade"));
  btnIncluiCidade->setFocusPolicy(Qt::NoFocus);
  grade->addWidget(btnIncluiCidade, grade->rowCount() - 1, 3);
  // The cities register, one window of its own, opened beside this one.
  connect(btnIncluiCidade, &QPushButton::clicked, this, [] {
    if (TCatalogoJanelas::existe(QStringLiteral("CadCid"))) TCatalogoJanelas::abrir(QStringLiteral("CadCid"));
  });

  setCampoChave(m_codigo);
  setCampoDescricao(m_nome, QStringLiteral("NOMEBANCO"));
  // CNPJ and CEP are stored as bare digits and the input mask puts the separators back on display:
  // "12345678" is shown as 12345-678 and read again as "12345678".
  const auto digitos = [](QLineEdit* e) { return [e]() -> QVariant { return FSomenteNumeros(e->text()); }; };
  const auto mostraDigitos = [](QLineEdit* e) { return [e](const QVariant& v) { e->setText(v.toString()); }; };
  adicionaCampo({QStringLiteral("CNPJ"), m_cnpj, true, true, [this] { return FValidaCNPJ(); }, digitos(m_cnpj),
                 mostraDigitos(m_cnpj)});
  // During the full check this field passes at once, because FValidaTudo runs the integration
  // check itself at the end; otherwise the user could get the same alert twice. With no button
  // chosen the reader gives a null value, which FValoresCampos then drops.
  adicionaCampo({QStringLiteral("INTEGRACAO_BOLETO"), m_grupoBoleto, true, true,
                 [this] { return m_validandoOk ? true : FPodeAlterarIntegracaoBoleto(); },
                 [this]() -> QVariant { const int i = FIntegracaoEscolhida(); return i < 0 ? QVariant() : QVariant(i); },
                 [this](const QVariant& v) { PMarcaIntegracao(v); }});
  // Leaving the field requires some digit in it, while the full check accepts a blank CEP but
  // refuses a partial one.
  adicionaCampo({QStringLiteral("CEP"), m_cep, true, true,
                 [this] { return m_validandoOk ? FValidaCEP() : FCEPPreenchido(); }, digitos(m_cep),
                 mostraDigitos(m_cep)});
  adicionaCampo({QStringLiteral("ENDERECO"), m_endereco, true, true,
                 [this] {
                   // Left with Enter, the address takes its plain-text form.
                   if (!m_validandoOk) m_endereco->setText(TFuncoes::FNormalizaTexto(m_endereco->text()));
                   return true;
                 },
                 {}, {}});
  adicionaCampo({QStringLiteral("NUMERO"), m_numero, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("COMPLEMENTO"), m_complemento, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("BAIRRO"), m_bairro, true, true, {}, {}, {}});
  // Leaving the field requires a state and, in mode "I", one that is registered; the full check
  // looks only at its length.
  adicionaCampo({QStringLiteral("ESTADO"), m_uf, true, true,
                 [this] { return m_validandoOk ? FValidaEstado() : FValidaUF(); }, {}, {}});
  adicionaCampo({QStringLiteral("CODCIDADE"), m_codCidade, true, true, [this] { return FValidaCidade(); }, {}, {}});

  // Compares the text as typed, without padding: "1" keeps the group hidden and "0001" shows it.
  // FPodeAlterarIntegracaoBoleto relies on this visibility to know whether there is anything to
  // check.
  connect(m_codigo, &QLineEdit::textChanged, this,
          [this](const QString& t) { m_grupoBoleto->setVisible(t.trimmed() == u"0001"); });
  connect(m_uf, &QLineEdit::textChanged, this, [this](const QString& t) { PFiltraCidades(t); });
  connect(m_codCidade, &QLineEdit::textChanged, this, [this](const QString& t) { PSelecionaCidade(t); });
  // Copies the chosen city's code to the edit, which is the field that gets saved. activated is a
  // user's choice, so selections made by PSelecionaCidade do not come back through here.
  connect(m_cidades, &QComboBox::activated, this, [this](int i) {
    if (m_cidades->hasFocus()) m_codCidade->setText(m_cidades->itemData(i).toString());
  });
  // With a mask set, Qt emits editingFinished only when the mask is satisfied, so a half-typed CEP
  // starts no lookup. The blank-address test keeps an address already filled in from being
  // overwritten when the user merely passes through the field.
  connect(m_cep, &QLineEdit::editingFinished, this, [this] {
    if (!m_cep->isEnabled()) return;
    if (m_endereco->text().trimmed().isEmpty() && m_bairro->text().trimmed().isEmpty() &&
        m_uf->text().trimmed().isEmpty() &&
        (m_cidades->currentIndex() < 0 || m_codCidade->text().trimmed().isEmpty()))
      PAtualizaEndereco();
  });
  // idClicked answers clicks only, so when the check restores the saved button through setChecked
  // it is not triggered again.
  connect(m_botoesBoleto, &QButtonGroup::idClicked, this, [this](int) { FPodeAlterarIntegracaoBoleto(); });

  PInicializa();
  PGaranteBancoCarteira();
}

TCadBanco::~TCadBanco() = default;

void TCadBanco::FormActivate()
{
  TFrmCadastro::FormActivate();
  // The reserved bank's routine refreshes and repositions the table, so it waits until the table
  // is open.
  if (tabela()->Active()) PGaranteBancoCarteira();
}

void TCadBanco::PGaranteBancoCarteira()
{
  // Asks the database rather than the rows in memory, so a bank "9999" that is already there ends
  // the routine before the table is touched.
  TConexaoBanco* cn = tabela()->conexao();
  if (TFuncoesBD::FExisteRegistro(cn, QStringLiteral("BANCOS"), {QStringLiteral("S")},
                                  {QString::fromLatin1(kBancoCarteira)}, {QStringLiteral("CODBANCO")}))
    return;
  // Keep the row on display (if any) where it is.
  const QVariantList atual = tabela()->IsEmpty() || tabela()->RecNo() < 0 ? QVariantList() : tabela()->chaveAtual();
  tabela()->inserir({{QStringLiteral("CODBANCO"), QString::fromLatin1(kBancoCarteira)},
                     {QStringLiteral("NOMEBANCO"), QStringLiteral("EM CARTEIRA")}});
  // Refresh brings the new row into the table and may move the current position, which the saved
  // key then restores. With no current row there is nothing to go back to.
  tabela()->Refresh();
  if (!atual.isEmpty()) tabela()->Locate(atual);
}

// Gives the typed code the width used as the key: "1" becomes "0001". Comparisons with the
// reserved bank, queries and saving go through it so that both spellings mean the same bank.
QString TCadBanco::FCodigoNaTela() const { return FZeroEsquerda(m_codigo->text().trimmed(), 4); }

void TCadBanco::PFiltraCidades(const QString& estado)
{
  // Clearing the combo loses its selection but not the code in the edit. The code is kept here and
  // selected again at the end; if the new state has no such city, the combo simply shows none.
  const QString atual = m_codCidade ? m_codCidade->text() : QString();
  m_cidades->clear();
  // A blank state leaves the list empty without a query.
  if (!estado.trimmed().isEmpty()) {
    TConsulta q(tabela()->conexao());
    q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES WHERE ESTADO = :PUF ORDER BY CIDADE"));
    q.ParamByName(QStringLiteral("PUF")).setAsString(estado.trimmed());
    q.Open();
    while (!q.Eof()) {
      m_cidades->addItem(q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed());
      q.Next();
    }
  }
  PSelecionaCidade(atual);
}

void TCadBanco::PSelecionaCidade(const QString& codigo)
{
  // The combo's items carry five-digit codes, so "123" is looked up as "00123". findData answers
  // -1 for an unknown code, which leaves the combo without a selection; FValidaCidade uses that as
  // its test.
  const QString c = codigo.trimmed();
  m_cidades->setCurrentIndex(c.isEmpty() ? -1 : m_cidades->findData(FZeroEsquerda(c, 5)));
}

// Gives -1 when no button is checked.
int TCadBanco::FIntegracaoEscolhida() const { return m_botoesBoleto->checkedId(); }

void TCadBanco::PMarcaIntegracao(const QVariant& valor)
{
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all are cleared. A null value, or one without a matching button, leaves the group with
  // no choice.
  m_botoesBoleto->setExclusive(false);
  for (QAbstractButton* b : m_botoesBoleto->buttons()) b->setChecked(false);
  m_botoesBoleto->setExclusive(true);
  if (!valor.isNull() && valor.isValid())
    if (QAbstractButton* b = m_botoesBoleto->button(valor.toInt())) b->setChecked(true);
}

// ------------------------------------------------------------------ checks

bool TCadBanco::FValidaChave()
{
  // A disabled code edit is no longer open to typing, so there is nothing to check again.
  if (!m_codigo->isEnabled()) return true;
  // Stops the reserved bank when its code is typed in mode "A" and the other fields are still
  // closed. PExecutaOpcao covers the other way in, a row already selected.
  if (Opcao() == u"A" && !m_nome->isEnabled() && FEhInteiro(m_codigo->text().trimmed()) &&
      FCodigoNaTela() == QLatin1String(kBancoCarteira)) {
    TMessageUtil::FAlerta(kBancoAlteracaoProibida);
    PCamposLimpa();
    TMessageUtil::PFoco(m_codigo);
    return false;
  }
  const bool ok = TFrmCadastro::FValidaChave();
  // A code already registered in Inclusão clears the whole record.
  if (!ok && Opcao() == u"I" && m_codigo->text().isEmpty()) PCamposLimpa();
  return ok;
}

// Raises the flag only around the inherited check, so the shared field checks apply their
// confirmation rules. The integration check comes last because it may query the database and
// alert, which is pointless while another field is wrong.
bool TCadBanco::FValidaTudo()
{
  m_validandoOk = true;
  bool ok = TFrmCadastro::FValidaTudo();
  m_validandoOk = false;
  return ok && FPodeAlterarIntegracaoBoleto();
}

bool TCadBanco::FValidaCNPJ()
{
  if (!m_cnpj->isEnabled()) return true;
  const QString d = FBancoDigitos(m_cnpj);
  // The CNPJ is optional: blank passes, and only typed digits are verified.
  if (d.isEmpty() || TFuncoes::FValidaCpfCnpj(d, QStringLiteral("J"))) return true;
  TMessageUtil::FAlerta(QStringLiteral("O CNPJ informado é inválido."));
  m_cnpj->clear();
  TMessageUtil::PFoco(m_cnpj);
  return false;
}

bool TCadBanco::FValidaCEP()
{
  const QString d = FBancoDigitos(m_cep);
  // Only a complete CEP or a blank one passes: seven digits are refused, and the edit is cleared
  // for retyping.
  if (!m_cep->isEnabled() || d.isEmpty() || d.size() == 8) return true;
  TMessageUtil::FAlerta(QStringLiteral("O CEP foi informado de forma incompleta."));
  m_cep->clear();
  TMessageUtil::PFoco(m_cep);
  return false;
}

bool TCadBanco::FCEPPreenchido()
{
  try {
    // A single digit is enough here; whether the CEP is complete is left to FValidaCEP at
    // confirmation.
    if (!m_cep->isEnabled() || !FBancoDigitos(m_cep).isEmpty()) return true;
    TMessageUtil::FAlerta(QStringLiteral("O CEP não pode ficar em branco!"));
    TMessageUtil::PFoco(m_cep);
    return false;
  } catch (const EErro& e) {
    // Adds the operation's context and the error's class name while keeping the original message.
    throw EErro(QStringLiteral("Houve um problema ao validar o CEP.\n") + e.mensagem() + QStringLiteral("\n") +
                FNomeClasse(typeid(e)));
  }
}

bool TCadBanco::FValidaEstado()
{
  const QString uf = m_uf->text().trimmed();
  // The edit holds at most two characters, so what fails here is a single letter.
  if (!m_uf->isEnabled() || uf.isEmpty() || uf.size() == 2) return true;
  TMessageUtil::FAlerta(QStringLiteral("O estado foi informado de forma incompleta."));
  m_uf->clear();
  TMessageUtil::PFoco(m_uf);
  return false;
}

bool TCadBanco::FValidaUF()
{
  if (!m_uf->isEnabled()) return true;
  const QString uf = m_uf->text().trimmed();
  if (uf.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O estado não pode ficar em branco!"));
    TMessageUtil::PFoco(m_uf);
    return false;
  }
  // Membership in ESTADOS is demanded only in mode "I", so an existing bank can be edited even if
  // its state is not in that table.
  if (Opcao() != u"I") return true;
  TConexaoBanco* cn = tabela()->conexao();
  if (TFuncoesBD::FExisteRegistro(cn, QStringLiteral("ESTADOS"), {QStringLiteral("S")}, {uf}, {QStringLiteral("ESTADO")}))
    return true;
  // Reached when the state was not found. If ESTADOS has no rows at all there is nothing to
  // compare with, and any state is accepted.
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM ESTADOS"));
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() == 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("Este estado não foi cadastrado!"));
  m_uf->clear();
  TMessageUtil::PFoco(m_uf);
  return false;
}

bool TCadBanco::FValidaCidade()
{
  if (!m_codCidade->isEnabled()) return true;
  // A blank city is valid. Otherwise the code is padded and must be in the combo, which holds only
  // the cities of the current state, so a code belonging to another state is refused.
  const QString c = m_codCidade->text().trimmed();
  if (c.isEmpty()) {
    m_cidades->setCurrentIndex(-1);
    return true;
  }
  m_codCidade->setText(FZeroEsquerda(c, 5));
  // setText signals only when the text changes; this call makes sure the combo is up to date even
  // when the code was already padded.
  PSelecionaCidade(m_codCidade->text());
  if (m_cidades->currentIndex() >= 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("Não há cidade neste UF com o código informado."));
  m_codCidade->clear();
  m_cidades->setCurrentIndex(-1);
  TMessageUtil::PFoco(m_codCidade);
  return false;
}

bool TCadBanco::FPodeAlterarIntegracaoBoleto()
{
  // isHidden looks at the group's own state. isVisible would also be false while the window itself
  // is not shown, and would skip the check.
  if (m_grupoBoleto->isHidden()) return true;
  const QString codigo = FCodigoNaTela();
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT NOMEBANCO, INTEGRACAO_BOLETO FROM BANCOS WHERE CODBANCO = :PCod"));
  q.ParamByName(QStringLiteral("PCod")).setAsString(codigo);
  q.Open();
  // A code not yet in BANCOS has no saved kind to protect.
  if (q.IsEmpty()) return true;
  const QVariant gravado = q.FieldByName(QStringLiteral("INTEGRACAO_BOLETO")).Value();
  // A null saved kind converts to 0, so it counts as equal to "Arquivos". The search for
  // unregistered slips runs only when the choice really differs.
  if (FIntegracaoEscolhida() == gravado.toInt()) return true;
  if (!TDocurecDao(tabela()->conexao()).ExisteBoletoSemRemessa(codigo)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Existem boletos em aberto para o ") +
                        q.FieldByName(QStringLiteral("NOMEBANCO")).AsString().trimmed() +
                        QStringLiteral(" que não foram registrados.\nNão será possível alterar a forma de integração "
                                       "do boleto bancário."));
  // Puts the saved choice back on screen, so the refused one cannot remain selected.
  PMarcaIntegracao(gravado);
  return false;
}

// ------------------------------------------------------------------ postal code

QString TCadBanco::FCodigoCidade(const QString& cidade, const QString& uf)
{
  // Matches the name exactly within the state, since a city name may repeat across states. An
  // empty result means the city is not registered.
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT CODCIDADE FROM CIDADES WHERE CIDADE = :PCidade AND ESTADO = :PUF"));
  q.ParamByName(QStringLiteral("PCidade")).setAsString(cidade.trimmed());
  q.ParamByName(QStringLiteral("PUF")).setAsString(uf.trimmed());
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed();
}

bool TCadBanco::FValidaCodCidade()
{
  // Follows a postal-code lookup. Unlike FValidaCidade it objects to a blank code, unless the
  // combo has the focus, and it leaves the focus alone because PAtualizaEndereco places it
  // afterwards.
  const QString c = m_codCidade->text().trimmed();
  if (c.isEmpty()) {
    if (m_cidades->hasFocus()) return true;
    TMessageUtil::FAlerta(QStringLiteral("Cidade não pode ficar em branco."));
    return false;
  }
  m_codCidade->setText(FZeroEsquerda(c, 5));
  // Depends on the combo having already followed the code through textChanged.
  if (m_cidades->currentIndex() >= 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("Código da cidade não cadastrada."));
  m_codCidade->clear();
  m_cidades->setCurrentIndex(-1);
  return false;
}

void TCadBanco::PBuscaCEP(const QString& cep)
{
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT * FROM CEP WHERE CEP = :PCep"));
  q.ParamByName(QStringLiteral("PCep")).setAsString(cep);
  q.Open();
  // With no row found, the street, district, state and city on screen stay as they were.
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("CEP não encontrado."));
    return;
  }
  const QString tipo = q.FieldByName(QStringLiteral("TIPOLOC")).AsString().trimmed();
  const QString rua = q.FieldByName(QStringLiteral("RUA")).AsString().trimmed();
  // The street type goes in front with a period: "RUA" and "DAS FLORES" give "RUA. DAS FLORES".
  m_endereco->setText(tipo.isEmpty() ? rua : tipo + QStringLiteral(". ") + rua);
  m_bairro->setText(q.FieldByName(QStringLiteral("BAIRRO1")).AsString().trimmed());
  // A postal code with a second row takes the state and city from that row.
  for (int linha = 0; linha < 2 && !q.Eof(); ++linha, q.Next()) {
    const QString uf = q.FieldByName(QStringLiteral("UF")).AsString().trimmed();
    // The state goes in before the city code: its change refills the combo, and the code is then
    // looked up in the new list.
    m_uf->setText(uf);
    m_codCidade->setText(FCodigoCidade(q.FieldByName(QStringLiteral("CIDADE")).AsString(), uf));
    FValidaCodCidade();
  }
}

bool TCadBanco::FBuscaCEPWeb(const QString& cep)
{
  if (cep.isEmpty()) return false;
  try {
    // The switch is on unless the parameters say otherwise.
    const auto paracad = TParametrosBO::getInstancia()->getParaCad();
    if (paracad && paracad->GetBuscaCEPBrasilApi() != 1) return false;
    std::unique_ptr<TJSONConsultaCEP> r;
    {
      // The inner block ends the wait cursor's life once the call returns, before the answer is
      // examined.
      TCursorEspera espera;
      r = TCEPService::getInstancia()->ConsultarCEP(cep);
    }
    // Only an answer with a whole postal code and a state of two letters is taken.
    const QString cepResposta = FSomenteNumeros(r ? r->cep : QString());
    const QString uf = r ? r->state.trimmed().toUpper() : QString();
    // Nothing on screen is written before this test, so a false result hands the fallback an
    // untouched address. It also covers a missing answer, whose empty texts fail the size tests,
    // which is why r can be used freely below.
    if (cepResposta.size() != 8 || uf.size() != 2 || !uf[0].isLetter() || !uf[1].isLetter()) return false;
    m_endereco->setText(FBancoTextoServico(r->street, m_endereco));
    m_bairro->setText(FBancoTextoServico(r->neighborhood, m_bairro));
    m_uf->setText(uf);
    m_cep->setText(cepResposta);
    const QString cidade = FCodigoCidade(r->city.toUpper(), uf);
    // A city that is not in CIDADES leaves the code edit unwritten.
    if (!cidade.isEmpty()) m_codCidade->setText(cidade);
    return true;
  } catch (const EErro&) {
    // No answer: the local table answers instead, without a message.
    return false;
  }
}

void TCadBanco::PAtualizaEndereco()
{
  const QString cep = FBancoDigitos(m_cep);
  // Number and complement belong to the previous address and neither source supplies them, so they
  // are cleared first.
  m_numero->clear();
  m_complemento->clear();
  if (FBuscaCEPWeb(cep)) {
    TMessageUtil::PFoco(m_endereco->text().trimmed().isEmpty() ? m_endereco : m_numero);
    return;
  }
  PBuscaCEP(cep);
  m_cep->setText(cep);
  // When the street was found the user goes on to the number; otherwise the street must be typed.
  TMessageUtil::PFoco(m_endereco->text().trimmed().isEmpty() ? m_endereco : m_numero);
}

// ------------------------------------------------------------------ modes

void TCadBanco::PExecutaOpcao()
{
  // Refuses to open the selected reserved bank for change and returns through Voltacons. Other
  // rows and modes follow the inherited path.
  if (Opcao() == u"A" && RegistroSelecionado() && !tabela()->IsEmpty() &&
      tabela()->texto(QStringLiteral("CODBANCO")).trimmed() == QLatin1String(kBancoCarteira)) {
    TMessageUtil::FAlerta(kBancoAlteracaoProibida);
    Voltacons();
    return;
  }
  TFrmCadastro::PExecutaOpcao();
}

QString TCadBanco::FMotivoEmUso()
{
  const QString codigo = tabela()->texto(QStringLiteral("CODBANCO"));
  TConexaoBanco* cn = tabela()->conexao();
  // The order decides which message is shown: links from other tables come before the reserved
  // code. An empty result means that nothing prevents deletion.
  if (TUsoCadastro::FExisteReferencia(cn, {QStringLiteral("AGENCIA"), QStringLiteral("CODBANCO")}, codigo))
    return QStringLiteral("Existe uma agência vinculada a este banco, \nnão será possível excluí-lo!");
  if (TUsoCadastro::FExisteReferencia(cn, {QStringLiteral("CONTRATOOPERADORACARTAOCREDITO"), QStringLiteral("CODBANCO")},
                                      codigo))
    return QStringLiteral("Existe um Contrato por Operadora vinculado a este banco, \nnão será possível excluí-lo!");
  if (codigo.trimmed() == QLatin1String(kBancoCarteira)) return kBancoExclusaoProibida;
  return {};
}

void TCadBanco::PExclui(bool daGrade)
{
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  const QVariantList chave = tabela()->chaveAtual();  // the row the user confirms
  const QString codigo = tabela()->texto(QStringLiteral("CODBANCO")).trimmed();
  const QString motivo = FMotivoEmUso();
  // The reserved bank's reason is let through here because it has its own branch below, which
  // alerts without clearing the fields.
  if (!motivo.isEmpty() && motivo != kBancoExclusaoProibida) {
    TMessageUtil::FAlerta(motivo);
    PCamposLimpa();
    TMessageUtil::PFoco(m_codigo);
    return;
  }
  if (codigo == QLatin1String(kBancoCarteira)) {
    TMessageUtil::FAlerta(kBancoExclusaoProibida);
  } else {
    const QString texto = QStringLiteral("Confirma a exclusão do banco \"%1\" ?")
                            .arg(tabela()->texto(QStringLiteral("NOMEBANCO")).trimmed());
    // Deletes by the key captured before the dialog, so the row removed is the one named in the
    // question even if the table moves meanwhile.
    if (TMessageUtil::FConfirmacao(texto, true)) FExcluiRegistro(chave);
  }
  // Deleting from the grid ends here, with only the code and name emptied.
  if (daGrade) {
    m_codigo->clear();
    m_nome->clear();
    return;
  }
  // Deletion may have removed the last row. With a row still available the window goes back to it;
  // otherwise the selection is dropped and the current mode starts again.
  if (RegistroSelecionado() && !tabela()->IsEmpty()) Voltacons();
  else {
    setRegistroSelecionado(false);
    PExecutaOpcao();
  }
}

// ------------------------------------------------------------------ fields

void TCadBanco::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  // A null value unchecks every kind, and a blank state empties the city list, so nothing of the
  // previous bank lingers in either.
  PMarcaIntegracao(QVariant());
  PFiltraCidades(QString());
}

void TCadBanco::PCamposVisiveis()
{
  TFrmCadastro::PCamposVisiveis();
  // The boleto group belongs to bank "0001" only, whatever showed the fields again.
  m_grupoBoleto->setVisible(m_codigo->text().trimmed() == u"0001");
}

void TCadBanco::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  // The combo is not among the fields given to adicionaCampo, so it is switched here and in
  // PCamposNaoEnabled to follow the code edit beside it.
  m_cidades->setEnabled(true);
}

void TCadBanco::PCamposNaoEnabled()
{
  TFrmCadastro::PCamposNaoEnabled();
  m_cidades->setEnabled(false);
}

void TCadBanco::PMostraDados()
{
  TFrmCadastro::PMostraDados();
  // Two records with the same city code cause no textChanged, so the combo is selected again
  // explicitly.
  PSelecionaCidade(m_codCidade->text());
}

QVariantMap TCadBanco::FValoresCampos()
{
  QVariantMap v = TFrmCadastro::FValoresCampos();
  // The boleto integration kind is written only when one is chosen.
  if (v.value(QStringLiteral("INTEGRACAO_BOLETO")).isNull()) v.remove(QStringLiteral("INTEGRACAO_BOLETO"));
  // Saves the padded key, so a typed "1" is stored as "0001" and later lookups by code find it.
  if (v.contains(QStringLiteral("CODBANCO"))) v.insert(QStringLiteral("CODBANCO"), FCodigoNaTela());
  return v;
}
