#include "purchasing/janelas/UCdLocMat.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UGradeDados.h"
#include <QPushButton>
#include <QLineEdit>
#include "ui_UCdLocMat.h"

TConfigCadastro TCdLocMat::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CdLocMat");
  c.legenda = QStringLiteral("Cadastro de Localizacao de Materiais");
  c.tabela = QStringLiteral("LOCALMAT");
  c.camposChave = {QStringLiteral("CODLOCAL")};
  c.larguraChave = 8;
  c.chaveNumerica = false;
  c.tabelaIntegracao = QStringLiteral("LocMat");
  c.msgTabelaVazia = QStringLiteral("Não existe nenhum Material cadastrado !");
  c.msgConfirmaExclusao = QStringLiteral("Confirma Exclusão ?");
  c.voltarLimpaCampos = true;
  c.nomeGrade = QStringLiteral("GridLocMat");
  c.colunasGrade = {{QStringLiteral("CODLOCAL"), QStringLiteral("Código"), 80},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200}};
  c.nomeMotorLista = QStringLiteral("PFCdLocMat");
  c.tituloLista = QStringLiteral("Relatorio Localizacao de Materias");
  c.cabecalhoLista = QStringLiteral("Codigo,001;Descricao,045");
  c.larguraLista = 82;
  c.linhaLista = {{QStringLiteral("CODLOCAL"), 0}, {QStringLiteral("DESCRICAO"), 45}};
  return c;
}

TCdLocMat::TCdLocMat(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TCdLocMatCampos>())
{
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodLocal);
  setCampoDescricao(ui->Descricao, QStringLiteral("DESCRICAO"));
  // The register's own button names.
  BtInc()->setObjectName(QStringLiteral("BtIncluir"));
  BtAlt()->setObjectName(QStringLiteral("BtAlterar"));
  BtExc()->setObjectName(QStringLiteral("BtExcluir"));
  BtCons()->setObjectName(QStringLiteral("BtConsulta"));
  BtPesq()->setObjectName(QStringLiteral("BtPesquisa"));
  PInicializa();
}

TCdLocMat::~TCdLocMat() = default;

bool TCdLocMat::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  if (operacao != TOperacaoCadastro::Alteracao && operacao != TOperacaoCadastro::Exclusao &&
      operacao != TOperacaoCadastro::Consulta)
    return TFrmCadastro::FTabelaVaziaRecusada(operacao);
  tabela()->Refresh();
  if (!tabela()->IsEmpty()) return false;
  TMessageUtil::FAlerta(QStringLiteral("Nao existe nenhum Material cadastrado"));
  return true;
}

bool TCdLocMat::FValidaChave()
{
  QLineEdit* codigo = campoChave();
  const QString t = codigo->text().trimmed();
  if (codigo->isEnabled() && FEhInteiro(t)) codigo->setText(FZeroEsquerda(t, config().larguraChave));
  return TFrmCadastro::FValidaChave();
}

bool TCdLocMat::FGravaRegistro(const QString& acao)
{
  const bool gravou = TFrmCadastro::FGravaRegistro(acao);
  if (gravou && acao != u"E") tabela()->First();
  return gravou;
}

bool TCdLocMat::FTeclaEsc()
{
  if (Opcao().isEmpty() && !RegistroSelecionado() && !grade()->isVisible() && !BtCons()->isEnabled()) {
    BtCancelarClick();
    return true;
  }
  return TFrmCadastro::FTeclaEsc();
}

bool TCdLocMat::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == grade() && evento->type() == QEvent::Show) BtVoltar()->hide();
  return TFrmCadastro::eventFilter(alvo, evento);
}
