#include "registers/contasbancarias/UCadConta.h"
#include "core/controles/UNumEdit.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/contasbancarias/UContaBancariaBO.h"
#include "registers/master/UTabelaCadastro.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TConfigCadastro TCadConta::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadConta");
  c.legenda = QStringLiteral("Cadastro de Contas");
  c.tabela = QStringLiteral("CONTAS");
  c.camposChave = {QStringLiteral("CODBANCO"), QStringLiteral("CODAGEN"), QStringLiteral("CONTA")};
  c.larguraChave = TContaBancariaBO::kLarguraBanco;
  c.chaveNumerica = true;
  c.tabelaIntegracao = QStringLiteral("Contas");
  c.chaveVideo = QStringLiteral("CADCONTA");
  c.msgTabelaVazia = msgcontabancaria::kSemConta;
  c.msgChaveBranco = msgcontabancaria::kBancoBranco;
  c.msgChaveInvalida = msgcontabancaria::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msgcontabancaria::kCodigoNaoCadastrado;
  c.msgConfirmaExclusao = msgcontabancaria::kConfirmaExclusao;
  c.nomeGrade = QStringLiteral("GridContas");
  c.colunasGrade = {{QStringLiteral("CODBANCO"), QStringLiteral("Código do Banco"), 90},
                    {QStringLiteral("CODAGEN"), QStringLiteral("Código da Agência"), 100},
                    {QStringLiteral("CONTA"), QStringLiteral("CONTA"), 110},
                    {QStringLiteral("LIMITE_ESP"), QStringLiteral("Limite"), 100, true, Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("CONTAREDU"), QStringLiteral("Código da Conta Contábil"), 120}};
  return c;
}

TCadConta::TCadConta(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  auto* forma = new QFormLayout(painelCampos());
  auto novoEdit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(painelCampos());
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
  };
  m_codBanco = novoEdit("CodBanco", 4);
  m_codAgen = novoEdit("CodAgen", 5);
  m_conta = novoEdit("Conta", 15);
  m_codEmpresa = novoEdit("CodEmpresa", 2);
  m_limite = new TNumEdit(painelCampos());
  m_limite->setObjectName(QStringLiteral("Limite_Esp"));
  m_limite->setDecimals(2);
  m_limite->setShowSeparator(true);
  m_limite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_contaRedu = novoEdit("ContaRedu", 9);
  m_lbContaRedu = new QLabel(QStringLiteral("C. Contábil"), painelCampos());
  m_lbContaRedu->setObjectName(QStringLiteral("LbContaRedu"));
  m_envia = new QCheckBox(
    QStringLiteral("Enviar informações desta conta bancária no registro 1601 do SPED Fiscal"), painelCampos());
  m_envia->setObjectName(QStringLiteral("ckbEnviaMovimentoReg1601"));
  forma->addRow(QStringLiteral("Banco"), m_codBanco);
  forma->addRow(QStringLiteral("Agência"), m_codAgen);
  forma->addRow(QStringLiteral("Conta"), m_conta);
  forma->addRow(QStringLiteral("Empresa"), m_codEmpresa);
  forma->addRow(QStringLiteral("Limite"), m_limite);
  forma->addRow(m_lbContaRedu, m_contaRedu);
  forma->addRow(m_envia);

  setCampoChave(m_codBanco);
  adicionaCampo({QStringLiteral("CODAGEN"), m_codAgen, true, false, [this] { return CodAgenExit2(); }});
  adicionaCampo({QStringLiteral("CONTA"), m_conta, true, false, [this] { return ContaExit2(); }});
  adicionaCampo({QStringLiteral("CODEMPRESA"), m_codEmpresa, true, true, [this] { return CodEmpresaExit2(); },
                 [this] { return QVariant(TContaBancariaBO::FEmpresaGravada(m_codEmpresa->text())); },
                 [this](const QVariant& v) { m_codEmpresa->setText(TContaBancariaBO::FEmpresaExibida(v.toString())); }});
  adicionaCampo({QStringLiteral("LIMITE_ESP"), m_limite, true, true});
  adicionaCampo({QStringLiteral("CONTAREDU"), m_contaRedu, true, true, [this] { return ContaReduExit2(); },
                 [this] {
                   // Empty or hidden: the stored ledger account stays (none on a new row).
                   const QString t = m_contaRedu->text().trimmed();
                   if (m_contaRedu->isEnabled() && contaContabilVisivel() && !t.isEmpty()) return QVariant(t.toInt());
                   return Opcao() == u"A" ? tabela()->valor(QStringLiteral("CONTAREDU")) : QVariant();
                 },
                 [this](const QVariant& v) { m_contaRedu->setText(v.isNull() ? QString() : v.toString().trimmed()); }});
  adicionaCampo({QStringLiteral("ENVIAMOVIMENTOREG1601"), m_envia, true, true, {},
                 [this] { return QVariant(m_envia->isChecked() ? 1 : 0); },
                 [this](const QVariant& v) { m_envia->setChecked(v.toInt() == 1); }});
  leParametros();
  PInicializa();
}

void TCadConta::leParametros()
{
  m_integraContabil = TContaBancariaBO(conexao()).FIntegraContabil();
  m_contaRedu->setVisible(contaContabilVisivel());
  m_lbContaRedu->setVisible(contaContabilVisivel());
}

bool TCadConta::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  TContaBancariaBO bo(conexao());
  QString msg;
  if (!bo.FExisteBanco()) msg = msgcontabancaria::kSemBanco;
  else if (!RegistroSelecionado() && !bo.FExisteAgencia()) msg = msgcontabancaria::kSemAgencia;
  else if (!bo.FExisteConta()) msg = msgcontabancaria::kSemConta;
  (void)operacao;
  if (msg.isEmpty()) return false;
  TMessageUtil::FAlerta(msg);
  return true;
}

void TCadConta::PExecutaOpcao()
{
  const bool navegando = RegistroSelecionado();
  TFrmCadastro::PExecutaOpcao();
  if (navegando && (Opcao() == u"A" || Opcao() == u"E")) return;
  m_codAgen->setEnabled(true);
  m_conta->setEnabled(true);
}

bool TCadConta::FValidaChave()
{
  if (!m_codBanco->isEnabled()) return true;
  QString codigo = m_codBanco->text();
  const QString erro = TContaBancariaBO(conexao()).FValidaBanco(codigo);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    m_codBanco->clear();
    TMessageUtil::PFoco(m_codBanco);
    return false;
  }
  m_codBanco->setText(codigo);
  if (!BtOk()->hasFocus()) TMessageUtil::PFoco(m_codAgen);
  return true;
}

bool TCadConta::CodAgenExit2()
{
  if (!m_codAgen->isEnabled()) return true;
  QString agencia = m_codAgen->text();
  const QString erro = TContaBancariaBO(conexao()).FValidaAgencia(m_codBanco->text(), agencia);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    m_codAgen->clear();
    TMessageUtil::PFoco(m_codAgen);
    return false;
  }
  m_codAgen->setText(agencia);
  if (!BtOk()->hasFocus()) TMessageUtil::PFoco(m_conta);
  return true;
}

bool TCadConta::ContaExit2()
{
  if (!m_conta->isEnabled()) return true;
  const QString conta = m_conta->text().trimmed();
  if (conta.isEmpty()) {
    TMessageUtil::FAlerta(msgcontabancaria::kContaBranco);
    m_conta->clear();
    TMessageUtil::PFoco(m_conta);
    return false;
  }
  tabela()->Refresh();
  const bool achou = tabela()->Locate(QVariantList{m_codBanco->text(), m_codAgen->text(), conta});
  const bool inclusao = Opcao() == u"I";
  if (achou == inclusao) {
    TMessageUtil::FAlerta(inclusao ? msgcontabancaria::kContaJaCadastrada : msgcontabancaria::kContaNaoCadastrada);
    m_codBanco->clear();
    m_codAgen->clear();
    m_conta->clear();
    TMessageUtil::PFoco(m_codBanco);
    return false;
  }
  if (inclusao) return true;
  if (Opcao() == u"A" && m_limite->isEnabled()) return true;
  PMostraDados();
  if (Opcao() == u"A") {
    PCamposNaoEnabled();
    for (QWidget* w : {static_cast<QWidget*>(m_limite), static_cast<QWidget*>(m_codEmpresa), static_cast<QWidget*>(m_envia)})
      w->setEnabled(true);
    m_contaRedu->setEnabled(contaContabilVisivel());
    TMessageUtil::PFoco(m_limite);
    BtOk()->setEnabled(true);
    return false;
  }
  if (Opcao() == u"E") {
    PExclui(false);
    return false;
  }
  if (Opcao() == u"C") {
    PCamposNaoEnabled();
    BtAnterior()->show();
    BtProximo()->show();
    BtAnterior()->setEnabled(true);
    BtProximo()->setEnabled(true);
    PTestaPermissao();
    BtOk()->setEnabled(false);
    TMessageUtil::PFoco(BtProximo());
    setRegistroSelecionado(true);
  }
  return true;
}

bool TCadConta::CodEmpresaExit2()
{
  if (!m_codEmpresa->isEnabled() || m_codEmpresa->text().trimmed().isEmpty()) return true;
  QString codigo = m_codEmpresa->text();
  const QString erro = TContaBancariaBO(conexao()).FValidaEmpresa(codigo);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    m_codEmpresa->clear();
    TMessageUtil::PFoco(m_codEmpresa);
    return false;
  }
  m_codEmpresa->setText(codigo);
  return true;
}

bool TCadConta::ContaReduExit2()
{
  if (!m_contaRedu->isEnabled() || !contaContabilVisivel()) return true;
  const QString erro = TContaBancariaBO(conexao()).FValidaContaRedu(m_contaRedu->text(), m_integraContabil == 0);
  if (erro.isEmpty()) return true;
  TMessageUtil::FAlerta(erro);
  m_contaRedu->clear();
  TMessageUtil::PFoco(m_contaRedu);
  return false;
}

bool TCadConta::FValidaTudo()
{
  if (!FValidaChave() || !CodAgenExit2() || !ContaExit2() || !CodEmpresaExit2() || !ContaReduExit2()) return false;
  if (Opcao() != u"A") return true;
  TContaBancariaBO bo(conexao());
  const auto gravada = bo.FBusca(m_codBanco->text(), m_codAgen->text(), m_conta->text().trimmed());
  if (!gravada || gravada->codEmpresa.isEmpty() ||
      TContaBancariaBO::FEmpresaGravada(m_codEmpresa->text()) == gravada->codEmpresa)
    return true;
  QString erro;
  if (bo.VerificaCarteiraDigital(*gravada, &erro)) {
    TMessageUtil::FAlerta(erro.isEmpty() ? msgcontabancaria::kCarteiraDigitalVinculada : erro);
    return false;
  }
  return TMessageUtil::FConfirmacao(msgcontabancaria::kConfirmaTrocaEmpresa);
}

void TCadConta::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  m_envia->setChecked(true);
}

void TCadConta::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  leParametros();
  if (!contaContabilVisivel()) m_contaRedu->setEnabled(false);
}

QString TCadConta::FMotivoEmUso()
{
  return TContaBancariaBO(tabela()->conexao())
    .FMotivoNaoExcluir(tabela()->texto(QStringLiteral("CODBANCO")), tabela()->texto(QStringLiteral("CODAGEN")),
                       tabela()->texto(QStringLiteral("CONTA")));
}

QString TCadConta::FChaveIntegracao()
{
  return TContaBancariaBO::FChaveIntegracao(tabela()->texto(QStringLiteral("CODBANCO")),
                                            tabela()->texto(QStringLiteral("CODAGEN")),
                                            tabela()->texto(QStringLiteral("CONTA")));
}
