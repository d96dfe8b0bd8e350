/*
 * Sets up a register window over table CLASCLI as a set of settings plus two overrides on
 * TFrmCadastro. The static configuration reaches the base constructor before this class's own
 * widgets exist; the constructor then builds and registers them.
 */
#include "registers/classescliente/UFCdClCli.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/usocadastro/UUsoCadastro.h"
#include "ui_UFCdClCli.h"

TConfigCadastro TFCdClCli::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCdClCli");
  c.legenda = QStringLiteral("Cadastro de Status de Clientes");
  c.tabela = QStringLiteral("CLASCLI");
  c.camposChave = {QStringLiteral("CODCLASCLI")};
  // The search grid and the list follow the description (index CLASCLI2)
  // until the first next-code proposal, and the code from then on.
  c.ordemPesquisa = {QStringLiteral("DESCRICAO")};
  c.listaNaOrdemPesquisa = true;
  c.larguraChave = 3;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("001");
  c.tabelaIntegracao = QStringLiteral("ClasCli");
  c.chaveVideo = QStringLiteral("CADCLCLI");
  c.msgTabelaVazia = msgclascli::kTabelaVazia;
  c.msgConfirmaExclusao = msgclascli::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  c.nomeGrade = QStringLiteral("GridClasCli");
  c.colunasGrade = {{QStringLiteral("CODCLASCLI"), QStringLiteral("Código"), 50},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200}};
  c.nomeMotorLista = QStringLiteral("PFCadClasCli");
  c.tituloLista = QStringLiteral("Classificacao de Clientes");
  c.cabecalhoLista = QStringLiteral("Codigo,000;Descricao,025");
  c.larguraLista = 77;
  // Offsets 0 and 25 match 000 and 025 in cabecalhoLista; change both together or the columns
  // leave their headings.
  c.linhaLista = {{QStringLiteral("CODCLASCLI"), 0}, {QStringLiteral("DESCRICAO"), 25}};
  return c;
}

TFCdClCli::TFCdClCli(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TFCdClCliCampos>())
{
  // setupUi creates CodClasCli and Descricao, so it must precede the two calls that hand them to
  // the base; PInicializa runs once both are registered.
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodClasCli);
  setCampoDescricao(ui->Descricao, QStringLiteral("DESCRICAO"));
  PInicializa();
}

TFCdClCli::~TFCdClCli() = default;

void TFCdClCli::ProximoCod()
{
  // Computing the next code leaves the table in key order for the rest of
  // the window's life.
  setOrdemPesquisa({});
  // Runs after the reset, so the base computes the code with the description order already
  // dropped.
  TFrmCadastro::ProximoCod();
}

QString TFCdClCli::FMotivoEmUso()
{
  // Takes the code from the table's current row, not the edit field, and trims it: "001 " is
  // looked up as "001".
  const QString codigo = tabela()->texto(QStringLiteral("CODCLASCLI")).trimmed();
  // An empty result means no CLIENTE row refers to the code.
  return TUsoCadastro::FExisteReferencia(tabela()->conexao(), {QStringLiteral("CLIENTE"), QStringLiteral("CODCLASCLI")},
                                         codigo)
           ? msgclascli::kEmUso
           : QString();
}
