/*
 * Sets up the market-segment register on the shared register form and guards its deletions. The
 * static configuration goes to the base constructor, the generated widgets are then bound to their
 * columns, and deletion asks TSegmentoBO for a refusal before the user confirms.
 */
#include "registers/segmentos/UCdSegm.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/segmentos/USegmentoBO.h"
#include "ui_UCdSegm.h"

TConfigCadastro TCdSegm::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CdSegm");
  c.legenda = QStringLiteral("Cadastro de Segmento de Mercado");
  c.tabela = QStringLiteral("CADSEGM");
  c.camposChave = {QStringLiteral("CODSEGMENTO")};
  c.ordemPesquisa = {QStringLiteral("DESCRICAO")};
  c.larguraChave = TSegmentoBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("001");
  c.tabelaIntegracao = QStringLiteral("CadSegm");
  c.chaveVideo = QStringLiteral("CADSEGM");
  c.msgTabelaVazia = msgsegmento::kTabelaVazia;
  c.msgChaveBranco = msgsegmento::kCodigoBranco;
  c.msgChaveInvalida = msgsegmento::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msgsegmento::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msgsegmento::kCodigoJaCadastrado;
  c.msgDescricaoBranco = msgsegmento::kDescricaoBranco;
  c.msgConfirmaExclusao = msgsegmento::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  c.nomeGrade = QStringLiteral("GridSegmento");
  c.colunasGrade = {{QStringLiteral("DESCRICAO"), QStringLiteral("Segmento"), 200},
                    {QStringLiteral("CODSEGMENTO"), QStringLiteral("Código"), 50}};
  c.nomeMotorLista = QStringLiteral("PFCdSegm");
  c.tituloLista = QStringLiteral("Relatorio Segmento de Mercado");
  // The numbers are print positions and must agree with those in linhaLista: 0, 10 and 60.
  c.cabecalhoLista = QStringLiteral("Codigo,000;Descricao,010;Retem Pis/Confins,060");
  c.larguraLista = 77;
  // Values of RETEMPISCOFINS other than "S", blank included, print as "Não".
  c.linhaLista = {{QStringLiteral("CODSEGMENTO"), 0},
                  {QStringLiteral("DESCRICAO"), 10},
                  {QStringLiteral("RETEMPISCOFINS"), 60,
                   [](const QVariant& v) { return v.toString() == u"S" ? QStringLiteral("Sim") : QStringLiteral("Não"); }}};
  return c;
}

TCdSegm::TCdSegm(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TCdSegmCampos>())
{
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodSegmento);
  setCampoDescricao(ui->Descricao, QStringLiteral("DESCRICAO"));
  adicionaCampo({QStringLiteral("RETEMPISCOFINS"), ui->chkRetemPisConfins});
  // Comes last, once the key, description and check box have been attached.
  PInicializa();
}

TCdSegm::~TCdSegm() = default;

QString TCdSegm::FMotivoEmUso()
{
  return TSegmentoBO(tabela()->conexao()).FMotivoNaoExcluir(tabela()->texto(QStringLiteral("CODSEGMENTO")));
}

// A reason from FMotivoEmUso ends the deletion before any confirmation is asked.
void TCdSegm::PExclui(bool daGrade)
{
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  const QVariantList chave = tabela()->chaveAtual();  // the row the user confirms
  const QString motivo = FMotivoEmUso();
  if (!motivo.isEmpty()) {
    TMessageUtil::FAlerta(motivo);
    return;
  }
  // Deletes by the key saved above, not by whatever row is current after the dialog.
  if (TMessageUtil::FConfirmacao(config().msgConfirmaExclusao)) FExcluiRegistro(chave);
  // The steps below run even when the user declines. A call from the grid stops here; otherwise a
  // selected record is cancelled, or the current option is run again.
  if (daGrade) return;
  if (RegistroSelecionado()) BtCancelarClick();
  else PExecutaOpcao();
}
