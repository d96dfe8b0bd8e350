/*
 * Sets up the supplier type register on top of TFrmCadastro: configuracao describes the table,
 * key, texts, grid and printed list, and the constructor hands the base the two edit fields.
 * FMotivoEmUso supplies the reason that blocks a deletion, looked up in FORNECE.
 */
#include "registers/master/UCadTipFor.h"
#include "registers/master/UTabelaCadastro.h"
#include "ui_UCadTipFor.h"
#include "core/bd/UFuncoesBD.h"

TConfigCadastro TCadTipFor::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadTipFor");
  c.legenda = QStringLiteral("Cadastro de Tipos de Fornecedores");
  c.tabela = QStringLiteral("TIPOFOR");
  c.camposChave = {QStringLiteral("CODTIPO")};
  c.ordemPesquisa = {QStringLiteral("DESCTIPO")};
  c.larguraChave = 3;
  c.chaveNumerica = true;
  // Has as many digits as larguraChave, so the two change together.
  c.primeiroCodigo = QStringLiteral("001");
  c.tabelaIntegracao = QStringLiteral("TipoFor");
  c.chaveVideo = QStringLiteral("TIPFOR");
  c.msgTabelaVaziaAlteracao = QStringLiteral("Não existe nenhum tipo de fornecedor cadastrado!");
  c.msgTabelaVazia = QStringLiteral("Não existe nenhum tipo de fornecedor cadastrado !");
  c.msgConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Tipo de Fornecedor ?");
  c.nomeGrade = QStringLiteral("GridTipoFor");
  c.colunasGrade = {{QStringLiteral("DESCTIPO"), QStringLiteral("Descrição"), 212},
                    {QStringLiteral("CODTIPO"), QStringLiteral("Código"), 38}};
  c.nomeMotorLista = QStringLiteral("PFCadTipFor");
  c.tituloLista = QStringLiteral("Relatorio Tipo de Fornecedor");
  c.cabecalhoLista = QStringLiteral("Codigo,000;Descricao,050");
  c.larguraLista = 77;
  // The positions 0 and 50 repeat those in cabecalhoLista; moving a column means changing both.
  c.linhaLista = {{QStringLiteral("CODTIPO"), 0}, {QStringLiteral("DESCTIPO"), 50}};
  return c;
}

TCadTipFor::TCadTipFor(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TCadTipForCampos>())
{
  // The fields exist only after setupUi, so it has to come before the two calls that pass them on.
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodTipo);
  setCampoDescricao(ui->DescTipo, QStringLiteral("DESCTIPO"));
  PInicializa();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares it.
TCadTipFor::~TCadTipFor() = default;

QString TCadTipFor::FMotivoEmUso()
{
  // Suppliers exist only once their table does.
  if (!TFuncoesBD::FExisteTabela(tabela()->conexao(), QStringLiteral("FORNECE"))) return {};
  // The type comes from the current record of the register's table. An empty answer means that no
  // supplier uses it.
  if (!TFuncoesBD::FExisteRegistro(tabela()->conexao(), QStringLiteral("FORNECE"), {QStringLiteral("S")},
                                   {tabela()->texto(QStringLiteral("CODTIPO"))}, {QStringLiteral("CODTIPO")}))
    return {};
  return QStringLiteral("Existe um ou mais fornecedor(es) associado(s) a este tipo.\rA exclusão não será permitida.");
}
