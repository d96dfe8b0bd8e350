/*
 * Sets up the currency window on top of TFrmCadastro: configuracao() hands the base its table,
 * messages, grid and printed list, and the constructor ties the form's widgets to columns before
 * PInicializa() runs. The field checks come from TMoedaBO, which answers with a message or an
 * empty string, and recusa() turns a message into an alert and a false result. The same class
 * supplies the reason that blocks a deletion.
 */
#include "registers/moedas/UCadMoed.h"
#include "core/base/UExcecao.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/moedas/UMoedaBO.h"
#include "ui_UCadMoed.h"
#include <QEvent>

TConfigCadastro TCadMoed::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadMoed");
  c.legenda = QStringLiteral("Cadastro de Moedas");
  c.tabela = QStringLiteral("IDENMOE");
  c.camposChave = {QStringLiteral("CODMOEDA")};
  c.ordemPesquisa = {QStringLiteral("DESCRICAO")};
  c.larguraChave = TMoedaBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = TMoedaBO::codigoPadrao();
  // Currencies write no integration rows and have no training video.
  c.msgTabelaVazia = msgmoeda::kTabelaVazia;
  c.msgChaveBranco = msgmoeda::kCodigoBranco;
  c.msgChaveInvalida = msgmoeda::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msgmoeda::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msgmoeda::kCodigoJaCadastrado;
  c.msgDescricaoBranco = msgmoeda::kDescricaoBranco;
  c.msgConfirmaExclusao = msgmoeda::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  c.nomeGrade = QStringLiteral("DBGrid1");
  c.colunasGrade = {{QStringLiteral("CODMOEDA"), QStringLiteral("Código"), 50},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 100},
                    {QStringLiteral("SIMBOLO"), QStringLiteral("Símbolo"), 60},
                    {QStringLiteral("MASCARA"), QStringLiteral("Máscara"), 140},
                    {QStringLiteral("MULTDIV"), QStringLiteral("Operação"), 60}};
  c.nomeMotorLista = QStringLiteral("PFCadMoed");
  c.tituloLista = QStringLiteral("Relatório Moedas");
  c.cabecalhoLista = QStringLiteral("Codigo,000; Descricao,014; Simbolo,033; Mascara,046; Operacao,073");
  c.larguraLista = 82;
  // The positions follow cabecalhoLista, each a little to the right of its heading: Descricao is
  // at 14 and its value at 15, Operacao at 73 and its single letter at 77. Move a heading and its
  // value together, within larguraLista.
  c.linhaLista = {{QStringLiteral("CODMOEDA"), 2},  {QStringLiteral("DESCRICAO"), 15}, {QStringLiteral("SIMBOLO"), 34},
                  {QStringLiteral("MASCARA"), 47}, {QStringLiteral("MULTDIV"), 77}};
  return c;
}

TCadMoed::TCadMoed(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TCadMoedCampos>())
{
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodMoeda);
  setCampoDescricao(ui->Descricao, QStringLiteral("DESCRICAO"));
  adicionaCampo({QStringLiteral("SIMBOLO"), ui->Simbolo, true, true, [this] { return FValidaSimbolo(); }});
  adicionaCampo({QStringLiteral("MASCARA"), ui->Mascara, true, true, [this] { return FValidaMascara(); }});
  // Two radio buttons share this column, so it needs its own reader and writer. Divide checked
  // gives "D"; on the way back any value other than "D", an empty one included, selects
  // Multiplica.
  adicionaCampo({QStringLiteral("MULTDIV"), ui->Operacao, true, false, {},
                 [this] { return QVariant(TMoedaBO::FOperacao(ui->Divide->isChecked())); },
                 [this](const QVariant& v) {
                   if (v.toString() == u"D") ui->Divide->setChecked(true);
                   else ui->Multiplica->setChecked(true);
                 }});
  ui->Mascara->installEventFilter(this);

  // The standard currency exists from the first time the window is opened.
  try {
    TTransacao transacao(tabela()->conexao());
    TMoedaBO(tabela()->conexao()).PGaranteMoedaPadrao();
    // Reached only when the check and any insertion raised nothing; PGaranteMoedaPadrao() does not
    // commit by itself.
    transacao.confirmar();
  } catch (const EErro& e) {
    // Database errors are translated for the user, other EErro messages are shown as they are. The
    // exception ends here, so the window still opens without the standard currency.
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
  }
  // Comes last, after the key, the description and the other fields have been registered with the
  // base.
  PInicializa();
}

// Defined here because the unique_ptr needs the complete Ui::TCadMoedCampos, which the header only
// forward-declares.
TCadMoed::~TCadMoed() = default;

// Always returns false, so a check can alert, clear the field, refocus it and fail in one return
// expression.
bool TCadMoed::recusa(QLineEdit* campo, const QString& mensagem)
{
  TMessageUtil::FAlerta(mensagem);
  campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

bool TCadMoed::FValidaChave()
{
  if (campoChave()->isEnabled() && Opcao() == u"E" && campoChave()->text().trimmed() == TMoedaBO::codigoPadrao())
    return recusa(campoChave(), msgmoeda::kCodigoPadrao);
  return TFrmCadastro::FValidaChave();
}

void TCadMoed::PExecutaOpcao()
{
  TFrmCadastro::PExecutaOpcao();
  // Runs after the base has carried out the option, and only for an alteration with a row
  // selected.
  if (Opcao() == u"A" && RegistroSelecionado()) PTestaPermissao();
}

bool TCadMoed::FValidaSimbolo()
{
  // A disabled field is not open to the user, so it passes unchecked.
  if (!ui->Simbolo->isEnabled()) return true;
  const QString erro = TMoedaBO::FValidaSimbolo(ui->Simbolo->text());
  return erro.isEmpty() || recusa(ui->Simbolo, erro);
}

bool TCadMoed::FValidaMascara()
{
  if (!ui->Mascara->isEnabled()) return true;
  const QString erro = TMoedaBO::FValidaMascara(ui->Mascara->text());
  return erro.isEmpty() || recusa(ui->Mascara, erro);
}

bool TCadMoed::FValidaTudo()
{
  // The short circuit stops at the first refusal, so the user gets one alert and the focus stays
  // on the field that caused it.
  if (!FValidaChave() || !FValidaSimbolo() || !FValidaMascara()) return false;
  if (ui->Descricao->isEnabled() && !TMoedaBO::FValidaDescricao(ui->Descricao->text()).isEmpty())
    return recusa(ui->Descricao, msgmoeda::kDescricaoBranco);
  return true;
}

QString TCadMoed::FMotivoEmUso()
{
  return TMoedaBO(tabela()->conexao()).FMotivoNaoExcluir(tabela()->texto(QStringLiteral("CODMOEDA")));
}

bool TCadMoed::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->Mascara) {
    if (evento->type() == QEvent::FocusIn) ui->PainelExemplo->show();
    else if (evento->type() == QEvent::FocusOut) ui->PainelExemplo->hide();
  }
  // The example panel is only a side effect: the focus event still goes on to the base filter.
  return TFrmCadastro::eventFilter(alvo, evento);
}
