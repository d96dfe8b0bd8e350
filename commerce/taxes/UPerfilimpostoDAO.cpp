/*
 * Loads a tax profile in stages: one joined query finds the profile for product, branch, operation
 * and taxation, then the small DAOs read its operation row, its taxation and that taxation's state
 * rows. Those DAOs set a table, a model class and a connection in their constructors and rely on
 * the reading methods inherited from TGenericDAO. The later stages depend on ids from the earlier
 * ones, so their order is fixed.
 */
#include "commerce/taxes/UPerfilimpostoDAO.h"
#include "commerce/taxes/UAliquotaFCPModel.h"
#include "commerce/taxes/UPerfilimposto.h"
#include "core/bd/UConsulta.h"

TPerfilimposto_operacaoDAO::TPerfilimposto_operacaoDAO(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("PERFILIMPOSTO_OPERACAO");
  FClasseModelo = &TPerfilimposto_operacao::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TPerfilimposto_operacao> TPerfilimposto_operacaoDAO::Buscar(int idPerfil, const QString& codOper)
{
  QString condicao = QStringLiteral("ID_PERFILIMPOSTO = :PID");
  TValoresParametros valores{{QStringLiteral("PID"), idPerfil}};
  // The condition and its parameter are added together, so the SQL has no placeholder without a
  // value.
  if (!codOper.isEmpty()) {
    condicao += QStringLiteral(" AND CODOPER = :PCODOPER");
    valores.append({QStringLiteral("PCODOPER"), codOper});
  }
  return buscarComo<TPerfilimposto_operacao>(condicao, valores);
}

TPerfilimposto_tributacaoDAO::TPerfilimposto_tributacaoDAO(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("PERFILIMPOSTO_TRIBUTACAO");
  FClasseModelo = &TPerfilimposto_tributacao::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TPerfilimposto_tributacao> TPerfilimposto_tributacaoDAO::Buscar(int idPerfil, const QString& condicao,
                                                                                const TValoresParametros& valores)
{
  // PIDPERFIL is taken by this method; a caller's condition must use other parameter names.
  TValoresParametros todos{{QStringLiteral("PIDPERFIL"), idPerfil}};
  todos.append(valores);
  QString sql = QStringLiteral("ID_PERFILIMPOSTO = :PIDPERFIL");
  // The condition is joined without parentheses, so a caller that uses OR must bracket it itself,
  // or rows of other profiles would match.
  if (!condicao.trimmed().isEmpty()) sql += " AND " + condicao;
  return buscarComo<TPerfilimposto_tributacao>(sql, todos);
}

TPerfilimposto_tributacao_ufDAO::TPerfilimposto_tributacao_ufDAO(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("PERFILIMPOSTO_TRIBUTACAO_UF");
  FClasseModelo = &TPerfilimposto_tributacao_uf::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TColPerfilimposto_tributacao_uf> TPerfilimposto_tributacao_ufDAO::Listar(const QString& condicao,
                                                                                         const TValoresParametros& valores)
{
  auto lista = listar(condicao, valores);
  // None is passed on as null rather than as an empty collection; TImpostoBO::SimularICMS relies
  // on that to fall back to the product and state rates.
  if (!lista) return nullptr;
  auto col = std::make_unique<TColPerfilimposto_tributacao_uf>();
  // The collection takes over the list read, which must not be used after the move.
  col->absorver(std::move(lista));
  return col;
}

// Has no search of its own: TImpostoBO::AliquotaFCP reads the rate through the inherited
// buscarCampo.
TAliquotaFCPDao::TAliquotaFCPDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("ALIQFCPPORUF");
  FClasseModelo = &TAliquotaFCPModel::classeEstatica();
  FConexao = conexao;
}

// Returns a profile just when both the joined query and the exact taxation search succeed. The
// joins can repeat a profile over several rows; the first row is the one used.
std::unique_ptr<TPerfilimposto> TPerfilimpostoDAO::Buscar(const QString& codProd, const QString& codEmpresa,
                                                          const QString& codOper, const QString& clasFiscal,
                                                          const QString& segmento)
{
  TConsulta q(FConexao);
  QString sql = QStringLiteral(
    "SELECT PERFILIMPOSTO.ID, PERFILIMPOSTO.ATIVO, PERFILIMPOSTO.DESCRICAO\n"
    "  FROM PERFILIMPOSTO_ITENS\n"
    "  JOIN PERFILIMPOSTO ON PERFILIMPOSTO.ID = PERFILIMPOSTO_ITENS.ID_PERFILIMPOSTO\n"
    "  JOIN PERFILIMPOSTO_FILIAL ON PERFILIMPOSTO_FILIAL.ID_PERFILIMPOSTO = PERFILIMPOSTO.ID\n"
    "  JOIN PERFILIMPOSTO_OPERACAO ON PERFILIMPOSTO_OPERACAO.ID_PERFILIMPOSTO = PERFILIMPOSTO.ID\n"
    "  JOIN PERFILIMPOSTO_TRIBUTACAO ON PERFILIMPOSTO_TRIBUTACAO.ID_PERFILIMPOSTO = PERFILIMPOSTO.ID\n"
    "  LEFT JOIN PERFILIMPOSTO_TRIBUTACAO_UF ON PERFILIMPOSTO_TRIBUTACAO_UF.ID_PERFILIMPOSTO = PERFILIMPOSTO.ID\n"
    " WHERE PERFILIMPOSTO_ITENS.CODPROD = :PCODPROD\n"
    "   AND PERFILIMPOSTO.ATIVO = 1\n"
    "   AND PERFILIMPOSTO_FILIAL.CODEMPRESA = :PCODEMPRESA\n"
    "   AND PERFILIMPOSTO_OPERACAO.CODOPER = :PCODOPER\n");
  // Without criteria the row marked PADRAO = 1 is wanted; with at least one, default rows are
  // excluded and just the criteria given are filtered.
  if (clasFiscal.isEmpty() && segmento.isEmpty()) {
    sql += QStringLiteral("   AND PERFILIMPOSTO_TRIBUTACAO.PADRAO = 1\n");
  } else {
    sql += QStringLiteral("   AND PERFILIMPOSTO_TRIBUTACAO.PADRAO = 0\n");
    if (!clasFiscal.isEmpty()) sql += QStringLiteral("   AND PERFILIMPOSTO_TRIBUTACAO.CODCLASSIFICACAOFISCAL = :PCLASFISCAL\n");
    if (!segmento.isEmpty()) sql += QStringLiteral("   AND PERFILIMPOSTO_TRIBUTACAO.CODSEGMENTO = :PSEGMENTO\n");
  }
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCODOPER")).setAsString(codOper);
  // Bound under the same tests that added the placeholders above; the two places must change
  // together.
  if (!clasFiscal.isEmpty()) q.ParamByName(QStringLiteral("PCLASFISCAL")).setAsString(clasFiscal);
  if (!segmento.isEmpty()) q.ParamByName(QStringLiteral("PSEGMENTO")).setAsString(segmento);
  q.Open();
  if (q.IsEmpty()) return nullptr;

  auto perfil = std::make_unique<TPerfilimposto>();
  // The fields are copied before Close, since the id drives the remaining searches.
  perfil->Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
  perfil->Ativo = q.FieldByName(QStringLiteral("ATIVO")).AsInteger() == 1;
  perfil->Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
  q.Close();

  perfil->Operacao = TPerfilimposto_operacaoDAO(FConexao).Buscar(perfil->Id, codOper);
  // Stricter than the query above: a criterion not given must be blank in the row. A search for
  // classification 10 alone lets a row with classification 10 and segment 5 through the first
  // query, but this one rejects it. COALESCE makes NULL columns comparable with the empty text.
  perfil->Tributacao = TPerfilimposto_tributacaoDAO(FConexao).Buscar(
    perfil->Id, QStringLiteral("COALESCE(CODCLASSIFICACAOFISCAL, '') = :PCLASFISCAL AND COALESCE(CODSEGMENTO, '') = :PSEGMENTO"),
    {{QStringLiteral("PCLASFISCAL"), clasFiscal}, {QStringLiteral("PSEGMENTO"), segmento}});
  // A profile without its taxation counts as not found, whereas a missing operation row is left as
  // null in the profile returned.
  if (!perfil->Tributacao) return nullptr;
  // Both ids are needed because a profile can have several taxations, each with its own state
  // rows.
  perfil->TributacaoUF = TPerfilimposto_tributacao_ufDAO(FConexao).Listar(
    QStringLiteral("ID_PERFILIMPOSTO = :PID AND ID_PERFILIMPOSTO_TRIBUTACAO = :PIDTRIBUTACAO"),
    {{QStringLiteral("PID"), perfil->Id}, {QStringLiteral("PIDTRIBUTACAO"), perfil->Tributacao->GetId()}});
  return perfil;
}
