// The part of a branch save that writes its fiscal and accounting settings,
// its special regimes and its audit row: all on the save's own transaction.
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/integracao/UGravaMovLog.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/company/URegimeEspecial.h"
#include <QVariant>

namespace {

// A column of the save: a null QVariant writes null.
struct TCfbColuna {
  // Goes into the SQL text itself, while the value travels only as a parameter; names must
  // therefore be fixed column names, never user input.
  QString nome;
  QVariant valor;
};

// The order of calls fixes each column's parameter number, because the UPDATE is built from list
// positions.
void cfb_Coluna(QList<TCfbColuna>& colunas, const char* nome, const QVariant& valor)
{
  colunas.append({QString::fromLatin1(nome), valor});
}

} // namespace

// The branch row must already exist, since its columns are written by an UPDATE even on an
// inclusion. An EErro raised here is left to the caller.
void TCadastroFilialBO::PGravaConfiguracoes(const TDadosFilialCadastro& dados, bool inclusao)
{
  // Cleared first so that a warning from an earlier save is not reported for this one.
  m_avisoGravacao.clear();
  const TDadosFiscaisFilial& f = dados.fiscal;
  const QString codigo = dados.codEmpresa;
  // When false, the branch columns and the Simples flag stay as stored, yet the regimes and the
  // audit row below are still handled.
  if (f.preenchido) {
    QList<TCfbColuna> c;
    // A column left out of the list keeps its stored value, whereas one added with an empty text
    // is set to null.
    if (!f.regimeTributario.isEmpty()) cfb_Coluna(c, "REGIMETRIBUTARIO", f.regimeTributario);
    cfb_Coluna(c, "FORMAAPURACAOLPRESUMIDO", f.formaApuracao);
    // Flags go in as int 1 or 0 because the binding loop has no case for bool and would write it
    // as text.
    cfb_Coluna(c, "EXCESSO_SUBLIMITE_REC_BRUTA", f.excessoSublimite ? 1 : 0);
    cfb_Coluna(c, "INDEXIGIBILIDADEISS", f.exigibilidadeIss);
    cfb_Coluna(c, "INDINCENTIVOFISCAL", f.incentivoFiscal);
    cfb_Coluna(c, "GERARETENCAOISS", f.geraRetencaoIss ? 1 : 0);
    cfb_Coluna(c, "SENHAISSDIGITAL", f.senhaIssDigital);
    cfb_Coluna(c, "FRASEISSDIGITAL", f.fraseIssDigital);
    // For any regime other than "S" both default codes are sent empty, which erases the ones
    // stored before.
    const bool simples = f.regimeTributario == u"S";
    cfb_Coluna(c, "CST_PADRAO_SN", simples ? f.cstPadrao.trimmed() : QString());
    cfb_Coluna(c, "CSOSN_PADRAO_SN", simples ? f.csosnPadrao.trimmed() : QString());
    cfb_Coluna(c, "CODDCTF_PIS", f.dctfPis.trimmed());
    cfb_Coluna(c, "CODDCTF_COFINS", f.dctfCofins.trimmed());
    cfb_Coluna(c, "TRANSITOJULGADO", f.transitoJulgado ? 1 : 0);
    cfb_Coluna(c, "ORIGEMPROCESSOC111", f.origemProcesso);
    cfb_Coluna(c, "IDENTIFICACAOPROCESSOC111", f.identificacaoProcesso.trimmed());
    // Naming a column the database lacks would make the whole UPDATE fail, so the next three are
    // added only where they exist.
    const auto existe = [this](const char* coluna) {
      return TFuncoesBD::FExisteCampo(m_conexao, QStringLiteral("FILIAIS"), QString::fromLatin1(coluna));
    };
    if (existe("CADESPINSS_CEI")) cfb_Coluna(c, "CADESPINSS_CEI", f.cadEspInssCei.trimmed());
    if (existe("ICMSINCIDESOBREDIFAL")) cfb_Coluna(c, "ICMSINCIDESOBREDIFAL", f.icmsIncideDifal ? 1 : 0);
    if (existe("CARACTERISTICA_TRIBUTARIA")) cfb_Coluna(c, "CARACTERISTICA_TRIBUTARIA", f.caracteristicaTributaria);
    // An alteration leaves the stored mask alone unless gravaMascara asks for it; an inclusion
    // always writes it.
    if (inclusao || f.gravaMascara) cfb_Coluna(c, "MASCARACTB", f.mascaraCtb);
    const struct {
      const char* coluna;
      const QString& texto;
    } datas[] = {{"LANCINICIO", f.periodos.lancInicio},       {"LANCFIM", f.periodos.lancFim},
                 {"ABERTOINICIO", f.periodos.abertoInicio},   {"ABERTOFIM", f.periodos.abertoFim},
                 {"ABERTOINIFISC", f.periodos.fiscalInicio}, {"ABERTOFIMFISC", f.periodos.fiscalFim}};
    for (const auto& d : datas) {
      // A text that gives no valid date leaves its column out, so the stored date is kept and not
      // cleared.
      const QDate data = filialfiscal::FDataPeriodo(d.texto);
      if (data.isValid()) cfb_Coluna(c, d.coluna, data);
    }
    const QString conta = f.contaTesouraria.trimmed();
    cfb_Coluna(c, "CONTAREDUTESOURARIA", conta.isEmpty() ? QVariant() : QVariant(conta.toInt()));

    QStringList sets;
    // With a regime filled in, the text starts "REGIMETRIBUTARIO = :C0, FORMAAPURACAOLPRESUMIDO =
    // :C1"; without one, the second column becomes :C0. The list must not change between this loop
    // and the binding loop.
    for (int i = 0; i < c.size(); ++i) sets << c[i].nome + QStringLiteral(" = :C%1").arg(i);
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE FILIAIS SET %1 WHERE CODEMPRESA = :PCodEmpresa").arg(sets.join(QStringLiteral(", "))));
    for (int i = 0; i < c.size(); ++i) {
      TParametro& p = q.ParamByName(QStringLiteral("C%1").arg(i));
      const QVariant& v = c[i].valor;
      // The type held by the QVariant picks the setter. An empty QString is still a valid
      // QVariant, so it passes the isValid test and is made null by the text case after it.
      if (v.typeId() == QMetaType::Int) p.setAsInteger(v.toInt());
      else if (v.typeId() == QMetaType::QDate) p.setAsDateTime(QDateTime(v.toDate(), QTime(0, 0)));
      else if (!v.isValid()) {
        // Clear must come after the assignment, otherwise 0 would be written instead of null.
        p.setAsInteger(0);
        p.Clear();
      } else if (v.toString().isEmpty()) {
        p.setAsString(QString());
        p.Clear();
      } else {
        p.setAsString(v.toString());
      }
    }
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codigo);
    q.ExecSQL();
    // Throwing here also stops the Simples flag, the regimes and the audit row from being written
    // for a branch that is gone.
    if (q.RowsAffected() != 1) throw EErro(QStringLiteral("A filial %1 foi excluída por outro usuário.").arg(codigo));

    // The flag is 1 for regime "S" and 2 for any other.
    PAtualizaOptanteSimplesNFSe(codigo, simples ? 1 : 2);
  }
  // With gravaRegimes set, an empty list removes all the regimes of the branch.
  if (f.gravaRegimes) PGravaRegimes(codigo, f.regimes);
  // The audit row names the branch saved, not the one the user is logged in.
  PGravaMovLog(QStringLiteral("FILIAIS"), codigo, QString(),
               filialfiscal::FObservacaoMovLog(f.transitoJulgado, f.origemTexto, f.processoTexto), m_conexao);
}

void TCadastroFilialBO::PAtualizaOptanteSimplesNFSe(const QString& codEmpresa, int optante)
{
  if (!TFuncoesBD::FExisteTabela(m_conexao, QStringLiteral("PARANFSE"))) return;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM PARANFSE WHERE CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  // A branch without a PARANFSE row is left without one; nothing is inserted here.
  if (q.FieldByName(QStringLiteral("N")).AsInteger() == 0) return;
  q.Close();
  // Only the UPDATE is tolerated: an error in the table check or in the count above still reaches
  // the caller.
  try {
    q.setSQL(QStringLiteral("UPDATE PARANFSE SET OPTANTESIMPLES = :POptante WHERE CODEMPRESA = :PEmpresa"));
    q.ParamByName(QStringLiteral("POptante")).setAsString(QString::number(optante));
    q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
    q.ExecSQL();
  } catch (const EErro& e) {
    // Reported, and the save goes on.
    m_avisoGravacao = QStringLiteral("Erro ao gravar a informação de optante simples na tabela ParaNfse.\rMotivo: ") +
                      e.mensagem();
  }
}

void TCadastroFilialBO::PGravaRegimes(const QString& codEmpresa, const QList<TRegimeEspecial>& regimes)
{
  TRegimeEspecialDao dao(m_conexao);
  // Deleting first makes the list the full new state: a regime missing from it disappears.
  dao.ExcluirPorFilial(codEmpresa);
  for (const TRegimeEspecial& linha : regimes) {
    std::unique_ptr<TRegimeEspecial> r = dao.BuscaPorId(linha.GetId());
    // The branch's rows were deleted above: a regime found by its number
    // alone belongs to another branch and is never taken over.
    const bool achou = r != nullptr && r->GetCodEmpresa().trimmed() == codEmpresa.trimmed();
    if (!achou) {
      r = std::make_unique<TRegimeEspecial>();
      // The new number stays in r; the caller's list is const and keeps its old one.
      r->SetId(dao.ProximoId());
    }
    r->SetCodRegimeEspecial(linha.GetCodRegimeEspecial());
    // The branch comes from the parameter, so whatever code the list entry carries is ignored.
    r->SetCodEmpresa(codEmpresa);
    r->SetPeriodoInicial(linha.GetPeriodoInicial());
    r->SetPeriodoFinal(linha.GetPeriodoFinal());
    r->SetDescricao(linha.GetDescricao());
    r->SetEmbasamentoFiscal(linha.GetEmbasamentoFiscal());
    r->SetTipo(linha.GetTipo());
    if (achou) dao.Alterar(*r);
    else dao.Inserir(*r);
  }
}
