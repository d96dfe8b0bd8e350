/*
 * Turns the IBGE workbook into rows of MUNICIPIOS and CIDADES, and builds the prefix search used
 * by the search dialog. The import has two phases that share only a TAnaliseMunicipios: FLeArquivo
 * reads the sheet and FAnalisa sorts its lines into good and bad without touching the database,
 * then PGrava writes the good ones. The bad lines are left for the caller to ask about between the
 * phases; PGrava does not look at them. The lgm_ helpers run single statements on the connection
 * whose transaction PGrava holds.
 */
#include "registers/lugares/UMunicipios.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "registers/lugares/UCidadeBO.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QFileInfo>
#include <QHash>

namespace {

constexpr int lgm_larguraNome = 30;

// Looks the municipality up by exact name and state, not by code, because PGrava needs the code
// stored so far to see whether it changed. `achou` tells a municipality that is not listed from
// one stored with a blank code.
QString lgm_codigoDoMunicipio(TConexaoBanco* conexao, const QString& nome, const QString& estado, bool* achou)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CODMUNICIPIO FROM MUNICIPIOS WHERE CIDADE = :pNome AND ESTADO = :pEst "
                          "ORDER BY CIDADE, ESTADO"));
  q.ParamByName(QStringLiteral("pNome")).setAsString(nome);
  q.ParamByName(QStringLiteral("pEst")).setAsString(estado);
  q.Open();
  *achou = !q.IsEmpty();
  return *achou ? q.FieldByName(QStringLiteral("CODMUNICIPIO")).AsString().trimmed() : QString();
}

void lgm_executa(TConexaoBanco* conexao, const QString& sql, const QList<QPair<QString, QString>>& parametros)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  // Each pair is a parameter name and its value, all bound as text, codes included.
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  q.ExecSQL();
}

// Sets the municipality code of the city of that name and state; adds the
// city when CIDADES has none. True when a city was added.
bool lgm_gravaCidade(TConexaoBanco* conexao, const TLinhaMunicipio& m)
{
  // Case is ignored in the name but not in the state. When several cities share both, FIRST 1 with
  // this order picks the one with the lowest CODCIDADE, and only that one is updated.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODCIDADE FROM CIDADES WHERE UPPER(CIDADE) = UPPER(:pNome) "
                          "AND ESTADO = :pEst ORDER BY CODCIDADE"));
  q.ParamByName(QStringLiteral("pNome")).setAsString(m.nome);
  q.ParamByName(QStringLiteral("pEst")).setAsString(m.estado);
  q.Open();
  if (!q.IsEmpty()) {
    // Only the municipality code changes; the city keeps its own spelling of the name.
    lgm_executa(conexao, QStringLiteral("UPDATE CIDADES SET CODMUNICIPIO = :pMun WHERE CODCIDADE = :pCod"),
                {{QStringLiteral("pMun"), m.codigo},
                 {QStringLiteral("pCod"), q.FieldByName(QStringLiteral("CODCIDADE")).AsString()}});
    return false;
  }
  const QString codigo = TCidadeBO(conexao).FProximoCodigo();
  lgm_executa(conexao,
              QStringLiteral("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) "
                             "VALUES (:pCod, :pNome, :pEst, :pMun)"),
              {{QStringLiteral("pCod"), codigo},
               {QStringLiteral("pNome"), m.nome},
               {QStringLiteral("pEst"), m.estado},
               {QStringLiteral("pMun"), m.codigo}});
  return true;
}

} // namespace

QString TMunicipios::FUfDoCodigoIbge(const QString& codigo)
{
  static const QHash<QString, QString> ufs = {
    {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
    {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
    {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
    {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"},
  };
  // A key that is not in the table gives a null QString, so "35" yields "SP" and "99" an empty
  // state.
  return ufs.value(codigo);
}

QString TMunicipios::FPerguntaLinhaRuim(const QString& codigo)
{
  return QStringLiteral("Erro na importação do código ") + codigo +
         QStringLiteral(".\rEste registro não será importado porque o padrão São \r7 Dígitos Para O Código Do "
                        "Município.\rVocê Deseja Continuar?");
}

bool TMunicipios::FCaminhoAceito(const QString& caminho)
{
  // Only the part after the last dot counts: "lista.v2.XLSX" gives "xlsx" and is accepted. Whether
  // the file exists is not checked here.
  const QString sufixo = QFileInfo(caminho.trimmed()).suffix().toLower();
  return sufixo == QLatin1String("xls") || sufixo == QLatin1String("xlsx");
}

TAnaliseMunicipios TMunicipios::FLeArquivo(const QString& caminho)
{
  if (!FCaminhoAceito(caminho)) throw EErro(msgmunicipio::kCaminhoInvalido);
  try {
    return FAnalisa(TLeitorPlanilha::FLe(caminho.trimmed(), 3));
  } catch (const ELeituraPlanilha& e) {
    // The reader's own exception type is turned into EErro with its text kept, so callers handle
    // one type for a bad path, an unreadable workbook and a wrong header.
    throw EErro(e.mensagem());
  }
}

TAnaliseMunicipios TMunicipios::FAnalisa(const TPlanilhaLida& planilha)
{
  // The three titles must match exactly, case included; only surrounding blanks are ignored.
  if (planilha.celula(1, 1).trimmed() != QLatin1String("CoMunicipio") ||
      planilha.celula(1, 2).trimmed() != QLatin1String("NoMunicipio") ||
      planilha.celula(1, 3).trimmed() != QLatin1String("CoCep"))
    throw EErro(msgmunicipio::kCabecalho);
  TAnaliseMunicipios r;
  QString estado;
  // The length of column A decides what a line is. With "35" in row 2, "3550308" in row 3, "123"
  // in row 4 and a blank row 5, the state becomes "SP", row 3 is stored with it, row 4 goes to
  // `ruins`, and reading stops with ultimaLinha = 4. Anything below the first blank is not read.
  for (int linha = 2;; ++linha) {
    const QString a = planilha.celula(linha, 1).trimmed();
    if (a.isEmpty()) break;
    r.ultimaLinha = linha;
    if (a.size() == 2) {
      // The state holds for the municipality rows that follow, until the next two-character row.
      // An unknown code empties it instead of keeping the previous state.
      estado = FUfDoCodigoIbge(a);
    } else if (a.size() == 7) {
      r.municipios.append({linha, a, planilha.celula(linha, 2).trimmed().left(lgm_larguraNome), estado});
    } else {
      r.ruins.append({linha, a});
    }
  }
  return r;
}

TResultadoImportacao TMunicipios::PGrava(TConexaoBanco* conexao, const TAnaliseMunicipios& analise,
                                         const std::function<void(int, const QString&)>& progresso)
{
  TResultadoImportacao r;
  // Follows the workbook row being written so that the error text can name it. A failure in the
  // commit reports the last row handled, or 1 when there were no municipalities.
  int linha = 1;
  TTransacao transacao(conexao);
  try {
    for (const auto& m : analise.municipios) {
      linha = m.linha;
      bool achou = false;
      const QString codigoAtual = lgm_codigoDoMunicipio(conexao, m.nome, m.estado, &achou);
      // Nothing to write when the code is unchanged: neither the list nor CIDADES is touched and
      // no counter moves, but the progress is still reported.
      if (achou && codigoAtual == m.codigo) {
        if (progresso) progresso(linha, m.codigo + QStringLiteral(" - ") + m.nome);
        continue;
      }
      if (achou) {
        // The final statement matches by code, so it would not find the row under the old code.
        // Without this deletion the same name and state would be listed twice, once for each code.
        lgm_executa(conexao, QStringLiteral("DELETE FROM MUNICIPIOS WHERE CODMUNICIPIO = :pCod"),
                    {{QStringLiteral("pCod"), codigoAtual}});
        ++r.substituidos;
      } else {
        ++r.incluidos;
      }
      // Each municipality written moves exactly one city counter, so the two city counts add up to
      // incluidos plus substituidos.
      if (lgm_gravaCidade(conexao, m)) ++r.cidadesIncluidas;
      else ++r.cidadesAtualizadas;
      // Matching by code makes this an update when the code is already stored under another name,
      // so a renamed municipality keeps a single row. Such a case was counted in incluidos, as the
      // lookup goes by name.
      lgm_executa(conexao,
                  QStringLiteral("UPDATE OR INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) "
                                 "VALUES (:pCod, :pNome, :pEst) MATCHING (CODMUNICIPIO)"),
                  {{QStringLiteral("pCod"), m.codigo}, {QStringLiteral("pNome"), m.nome}, {QStringLiteral("pEst"), m.estado}});
      if (progresso) progresso(linha, m.codigo + QStringLiteral(" - ") + m.nome);
    }
    transacao.confirmar();
  } catch (const EErro& e) {
    transacao.cancelar();
    throw EErro(msgmunicipio::kErroImportacao + QString::number(linha) + QStringLiteral("  ") + e.mensagem());
  }
  return r;
}

void TMunicipios::PPesquisa(TConsulta& consulta, const QString& codigo, const QString& cidade, const QString& estado)
{
  // The condition that is always true lets every filter begin with AND, whichever of them are
  // filled in.
  QString sql = QStringLiteral(
    "SELECT MUNICIPIOS.CODMUNICIPIO, MUNICIPIOS.CIDADE, MUNICIPIOS.ESTADO FROM MUNICIPIOS WHERE 1 = 1");
  QList<QPair<QString, QString>> filtros;
  // A blank filter adds neither condition nor parameter, so the text and the bindings stay in
  // step. For the city " são " it adds UPPER(MUNICIPIOS.CIDADE) STARTING WITH :pNome and binds
  // "SÃO". The typed text goes in as a parameter, never into the SQL.
  const auto filtro = [&](const QString& coluna, const QString& nomeParam, const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty()) return;
    sql += QStringLiteral(" AND UPPER(MUNICIPIOS.") + coluna + QStringLiteral(") STARTING WITH :") + nomeParam;
    filtros.append({nomeParam, t});
  };
  filtro(QStringLiteral("CODMUNICIPIO"), QStringLiteral("pCod"), codigo);
  filtro(QStringLiteral("CIDADE"), QStringLiteral("pNome"), cidade);
  filtro(QStringLiteral("ESTADO"), QStringLiteral("pEst"), estado);
  sql += QStringLiteral(" ORDER BY MUNICIPIOS.CIDADE, MUNICIPIOS.ESTADO");
  // The dialog passes the same query for each search, so the previous result is closed before the
  // text changes.
  consulta.Close();
  consulta.setSQL(sql);
  for (const auto& f : filtros) consulta.ParamByName(f.first).setAsString(f.second);
  consulta.Open();
}
