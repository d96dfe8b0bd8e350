/*
 * Sets up the document type register on top of TFrmCadastro, with its own texts for blank, unknown
 * and repeated keys. Before a deletion, FMotivoEmUso looks for the type in the receivable, payable
 * and parameter tables through usaTipo, which copes with databases where some of those tables or
 * columns are absent.
 */
#include "registers/master/UCadTipoDoc.h"
#include "registers/master/UTabelaCadastro.h"
#include "ui_UCadTipoDoc.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"

TConfigCadastro TCadTipoDoc::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadTipoDoc");
  c.legenda = QStringLiteral("Cadastro de Tipos de Documentos");
  c.tabela = QStringLiteral("TIPODOC");
  c.camposChave = {QStringLiteral("TIPODOCTO")};
  c.ordemPesquisa = {QStringLiteral("DESCTIPO")};
  c.larguraChave = 2;
  // The key is a text of up to two characters, so no first code is configured.
  c.chaveNumerica = false;
  c.tabelaIntegracao = QStringLiteral("TipoDoc");
  c.msgTabelaVazia = QStringLiteral("Nenhum tipo de documento cadastrado.");
  c.msgChaveBranco = QStringLiteral("Tipo não pode ficar em branco.");
  c.limpaChaveBranco = false;
  c.msgChaveNaoCadastrada = QStringLiteral("Tipo inválido.");
  c.msgChaveJaCadastrada = QStringLiteral("Código já cadastrado.");
  c.msgDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco.");
  c.msgConfirmaExclusao = QStringLiteral("Confirma exclusão deste tipo de documento?");
  c.consultaHabilitaOk = true;
  c.gradeExclui = false;
  c.nomeGrade = QStringLiteral("DBGrid1");
  c.colunasGrade = {{QStringLiteral("DESCTIPO"), QStringLiteral("Descrição"), 150},
                    {QStringLiteral("TIPODOCTO"), QStringLiteral("Tipo de Docto"), 72}};
  c.nomeMotorLista = QStringLiteral("PFCadTipoDoc");
  c.tituloLista = QStringLiteral("Relatorio Tipos de Documentos");
  c.cabecalhoLista = QStringLiteral("Tipo de Documento,000;Descricao,050");
  c.larguraLista = 77;
  c.linhaLista = {{QStringLiteral("TIPODOCTO"), 5}, {QStringLiteral("DESCTIPO"), 50}};
  return c;
}

TCadTipoDoc::TCadTipoDoc(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TCadTipoDocCampos>())
{
  // Creates the fields that the next two calls pass to the base, so it must run first.
  ui->setupUi(painelCampos());
  setCampoChave(ui->TipoDocto);
  setCampoDescricao(ui->DescTipo, QStringLiteral("DESCTIPO"));
  PInicializa();
}

// The Ui type is complete only in this unit, and unique_ptr needs that to delete it.
TCadTipoDoc::~TCadTipoDoc() = default;

namespace {

// Whether a row of the table has the type in one of the columns; tables and
// columns this database does not have yet hold no such row.
bool usaTipo(TConexaoBanco* conexao, const QString& tabela, const QStringList& colunas, const QString& tipo)
{
  // The table is tested before its columns, and both before the SELECT, which would fail on a name
  // the database does not know.
  if (!TFuncoesBD::FExisteTabela(conexao, tabela)) return false;
  QStringList termos;
  // For PARAFAT with both columns present the condition becomes TIPODOCTONF = :TIPODOCTO OR
  // TIPODOCTOPED = :TIPODOCTO. All terms share one parameter name, hence the single binding below.
  for (const QString& c : colunas)
    if (TFuncoesBD::FExisteCampo(conexao, tabela, c)) termos << c + QStringLiteral(" = :TIPODOCTO");
  // Without any column left, the WHERE would have no condition and the statement would be invalid.
  if (termos.isEmpty()) return false;
  TConsulta q(conexao);
  // Table and column names cannot be bound as parameters, so they are put into the text; they come
  // from the literals in FMotivoEmUso. The type itself is bound.
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, termos.join(QStringLiteral(" OR "))));
  q.ParamByName(QStringLiteral("TIPODOCTO")).setAsString(tipo);
  q.Open();
  // COUNT gives one row even when nothing matches, so the field can be read without testing for an
  // empty result.
  return q.Fields(0).AsInteger() > 0;
}

} // namespace

QString TCadTipoDoc::FMotivoEmUso()
{
  TConexaoBanco* cn = tabela()->conexao();
  const QString tipo = tabela()->texto(QStringLiteral("TIPODOCTO"));
  // The checks stop at the first table that uses the type, and the message is the same for all of
  // them. A new table that stores document types needs its own call here, or its rows will not
  // block the deletion.
  if (usaTipo(cn, QStringLiteral("DOCUREC"), {QStringLiteral("TIPODOCTO")}, tipo) ||
      usaTipo(cn, QStringLiteral("DOCUPAG"), {QStringLiteral("TIPODOCTO")}, tipo) ||
      usaTipo(cn, QStringLiteral("PARAFAT"), {QStringLiteral("TIPODOCTONF"), QStringLiteral("TIPODOCTOPED")}, tipo) ||
      usaTipo(cn, QStringLiteral("PARANF"), {QStringLiteral("TIPODOCTONFS")}, tipo))
    return QStringLiteral("Não é possível excluir pois este registro está sendo utilizado por outras tabelas.");
  return {};
}
