#include "core/bd/UFuncoesBanco.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UCredenciais.h"
#include "core/funcoes/UFuncoesGradeTexto.h"

namespace {

// The one descriptor that every connection shares: id and isolation.
TTransactionDesc& descritor()
{
  static TTransactionDesc d;
  return d;
}

void prepararDescritor(int id)
{
  descritor().TransactionID = quint32(id);
  descritor().GlobalID = 0;
  descritor().IsolationLevel = xilREADCOMMITTED;
}

// Leaves the query on its n-th row (1-based); the first row when there are fewer.
void irParaRegistro(TConsulta& consulta, int registro)
{
  consulta.First();
  for (int i = 1; i < registro && !consulta.Eof(); ++i) consulta.Next();
  if (consulta.Eof() && !consulta.IsEmpty()) consulta.First();
}

bool parametroData(const TParametro& p)
{
  return p.DataType() == TTipoCampo::ftDateTime || p.Value().typeId() == QMetaType::QDateTime
      || p.Value().typeId() == QMetaType::QDate;
}

} // namespace

const QString kMarcaNulo = QStringLiteral("!@#$%\u00A8&*()_+IsNullIsNullIsNull+_)(*&\u00A8%$#@!");

void PIniciaTransacaoConexao(TConexaoBanco* conexao, int idTransacao)
{
  // A negative id never matches the stored (unsigned) one.
  if (idTransacao >= 0 && qint64(descritor().TransactionID) == qint64(idTransacao) && conexao->emTransacao()) return;
  prepararDescritor(idTransacao);
  conexao->iniciarTransacao(descritor());
}

void PConfirmaTransacaoConexao(TConexaoBanco* conexao, int idTransacao)
{
  if (!conexao->emTransacao()) return;
  prepararDescritor(idTransacao);
  conexao->confirmar();
}

void PCancelaTransacaoConexao(TConexaoBanco* conexao, int idTransacao)
{
  if (!conexao->emTransacao()) return;
  prepararDescritor(idTransacao);
  conexao->cancelar();
}

const TTransactionDesc& FDescritorTransacaoConexao() { return descritor(); }

bool FExisteTabela(TConexaoBanco* conexao, const QString& tabela)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Count(*) As Total From Rdb$Relation_Fields Where Rdb$Relation_Name = :PTabela"));
  q.ParamByName(QStringLiteral("PTabela")).setAsString(tabela.trimmed().toUpper());
  q.Open();
  return q.FieldByName(QStringLiteral("Total")).AsInteger() > 0;
}

bool FExisteCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo)
{
  return TFuncoesBD::FExisteCampo(conexao, tabela.trimmed(), campo.trimmed());
}

bool FExisteProcedure(const QString& procedure, TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Count(*) As Existe From Rdb$Procedures "
                          "Where Upper(Trim(Rdb$Procedure_Name)) = :PProcedure"));
  q.ParamByName(QStringLiteral("PProcedure")).setAsString(procedure.trimmed().toUpper());
  q.Open();
  return q.FieldByName(QStringLiteral("Existe")).AsInteger() > 0;
}

QString FTipoCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "SELECT DISTINCT r.RDB$FIELD_NAME AS field_name,\n"
    "  CASE f.RDB$FIELD_TYPE\n"
    "    WHEN 261 THEN 'BLOB' WHEN 14 THEN 'CHAR' WHEN 40 THEN 'CSTRING' WHEN 11 THEN 'D_FLOAT'\n"
    "    WHEN 27 THEN 'DOUBLE' WHEN 10 THEN 'FLOAT' WHEN 16 THEN 'INT64' WHEN 8 THEN 'INTEGER'\n"
    "    WHEN 9 THEN 'QUAD' WHEN 7 THEN 'SMALLINT' WHEN 12 THEN 'DATE' WHEN 13 THEN 'TIME'\n"
    "    WHEN 35 THEN 'TIMESTAMP' WHEN 37 THEN 'VARCHAR' ELSE 'UNKNOWN' END AS field_type\n"
    "FROM RDB$RELATION_FIELDS r\n"
    "LEFT JOIN RDB$FIELDS f ON r.RDB$FIELD_SOURCE = f.RDB$FIELD_NAME\n"
    "WHERE r.RDB$RELATION_NAME = :pTabela AND r.RDB$FIELD_NAME = :pCampo"));
  q.ParamByName(QStringLiteral("pTabela")).setAsString(tabela.trimmed().toUpper());
  q.ParamByName(QStringLiteral("pCampo")).setAsString(campo.trimmed().toUpper());
  q.Open();
  if (q.IsEmpty()) return {};
  return q.FieldByName(QStringLiteral("field_type")).AsString().trimmed();
}

QString FBuscaValorCampo(const QString& tabela, const QString& campo, TConexaoBanco* conexao, const QString& condicao,
                         const TParametrosCondicao& parametros)
{
  try {
    TConsulta q(conexao);
    QString sql = QStringLiteral("    SELECT ") + campo + QStringLiteral(" ") + QStringLiteral("      FROM ") + tabela
                + QStringLiteral(" ");
    if (!condicao.isEmpty()) sql += QStringLiteral(" WHERE ") + condicao;
    q.setSQL(sql);
    for (const auto& p : parametros) q.ParamByName(p.first).setValue(p.second);
    q.Open();
    if (q.IsEmpty()) return {};
    return q.Fields(0).AsString();
  } catch (const std::exception& e) {
    throw EErro(QString::fromUtf8(e.what()));
  }
}

std::unique_ptr<TConsulta> FAbreCdOperc(TConexaoBanco* conexao, const QString& codOper)
{
  auto q = std::make_unique<TConsulta>(conexao);
  q->setSQL(QStringLiteral("Select * From CdOperC Where CdOperC.CodOper = :PCODOPER"));
  q->ParamByName(QStringLiteral("PCODOPER")).setAsString(codOper);
  q->Open();
  return q;
}

bool FSalvaEstadoQuery(TConsulta& consulta, TEstadoQuery& estado)
{
  estado.sql = consulta.SQL().Text();
  estado.registro = 0;
  if (!consulta.Active() || consulta.IsEmpty()) return false;
  estado.registro = consulta.RecNo();
  return true;
}

void PRestauraEstadoQuery(TConsulta& consulta, const TEstadoQuery& estado)
{
  consulta.Close();
  consulta.setSQL(estado.sql);
  consulta.Open();
  irParaRegistro(consulta, estado.registro > 0 ? estado.registro : 1);
}

void PSalvaSqlParametros(TConsulta& consulta, TSqlParametrosSalvos& salvo)
{
  salvo = {};
  try {
    QString linha;
    for (const QString& l : consulta.SQL().linhas()) linha += l + QLatin1Char(' ');
    salvo.sql = linha;
    salvo.sqlSalvo = true;

    TParametros& ps = consulta.Params();
    bool todosNulos = ps.Count() > 0;
    for (int i = 0; i < ps.Count(); ++i)
      if (!ps.Items(i).IsNull()) todosNulos = false;
    if (todosNulos) return;
    for (int i = 0; i < ps.Count(); ++i) {
      const TParametro& p = ps.Items(i);
      if (p.IsNull()) salvo.valores << kMarcaNulo;
      else if (parametroData(p))
        salvo.valores << FDataAmericana(conv::paraDataHora(p.Value()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
      else salvo.valores << p.AsString();
    }
    salvo.parametrosSalvos = true;

    if (consulta.Active()) {
      salvo.registro = consulta.IsEmpty() ? 1 : consulta.RecNo();
      salvo.posicaoSalva = true;
    }
  } catch (const std::exception&) {
    // The flags tell the restore how far the save went.
  }
}

void PRestauraSqlParametros(TConsulta& consulta, const TSqlParametrosSalvos& salvo)
{
  consulta.Close();
  consulta.SQL().Clear();
  if (!salvo.sqlSalvo) return;
  consulta.SQL().Add(salvo.sql);
  if (!salvo.parametrosSalvos) return;
  TParametros& ps = consulta.Params();
  for (int i = 0; i < ps.Count() && i < salvo.valores.size(); ++i)
    if (salvo.valores[i] != kMarcaNulo) ps.Items(i).setValue(salvo.valores[i]);
  if (!salvo.posicaoSalva) return;
  consulta.Open();
  irParaRegistro(consulta, salvo.registro);
}

bool FExisteRegistro(TConsulta& consulta, const QString& tabela, const QString& condicao, bool manter)
{
  TSqlParametrosSalvos salvo;
  PSalvaSqlParametros(consulta, salvo);
  try {
    consulta.Close();
    consulta.SQL().Clear();
    consulta.SQL().Add(QStringLiteral("Select * From ") + tabela);
    consulta.SQL().Add(condicao);
    consulta.Open();
    const bool achou = !consulta.IsEmpty();
    if (!achou || !manter) PRestauraSqlParametros(consulta, salvo);
    return achou;
  } catch (const std::exception& e) {
    try {
      PRestauraSqlParametros(consulta, salvo);
    } catch (const std::exception&) {
    }
    // A lost connection is no answer: the caller must not take it for "not found".
    const auto* bd = dynamic_cast<const EBancoDados*>(&e);
    if (bd && bd->conexaoPerdida()) throw;
    return false;
  }
}

void FAlteraContexto(const QString& usuario, const QString& empresa, const QString& sistema, TConexaoBanco* conexao)
{
  TConsulta q(conexao ? conexao : TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(QStringLiteral(" execute procedure PALTERA_CONTEXTO(:PUSUARIO, :PEMPRESA, :PSISTEMA)"));
  q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario);
  q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(empresa);
  q.ParamByName(QStringLiteral("PSISTEMA")).setAsString(sistema);
  q.ExecSQL();
}

void PLeCredenciaisIni(TConexaoBanco* bde)
{
  bde->desconectar();
  const QString pasta = FPastaPrograma();
  if (!FArquivoExisteNaPasta(pasta, QStringLiteral("Orvalis.ini"))) return;
  const TIniArquivo ini(FLocalizaArquivo(pasta, QStringLiteral("Orvalis.ini")));
  const QString usuario = ini.ReadString(QStringLiteral("Conexao"), QStringLiteral("Usuario"));
  const QString senha = ini.ReadString(QStringLiteral("Conexao"), QStringLiteral("Senha"));
  if (!usuario.trimmed().isEmpty()) bde->setParametro(QStringLiteral("USER NAME"), FDecodificaCredencial(usuario.trimmed()));
  if (!senha.trimmed().isEmpty()) bde->setParametro(QStringLiteral("PASSWORD"), FDecodificaCredencial(senha.trimmed()));
}

void PCopiaConexaoBde(TConexaoBanco* dbExpress, TConexaoBanco* bde)
{
  QString caminho = bde->parametro(QStringLiteral("SERVER NAME"));
  const QString usuario = bde->parametro(QStringLiteral("USER NAME"));
  const QString senha = bde->parametro(QStringLiteral("PASSWORD"));
  if (caminho.trimmed().isEmpty()) {
    const QString pasta = FPastaPrograma();
    if (FArquivoExisteNaPasta(pasta, QStringLiteral("aliases.ini")))
      caminho = TIniArquivo(FLocalizaArquivo(pasta, QStringLiteral("aliases.ini")))
                  .ReadString(QStringLiteral("Orvalis"), QStringLiteral("SERVER NAME"));
    if (caminho.trimmed().isEmpty()) caminho = FPastaAlias(QStringLiteral("Orvalis"), 13) + QStringLiteral("Orvalis.gdb");
  }
  dbExpress->setParametro(QStringLiteral("DataBase"), caminho);
  dbExpress->setParametro(QStringLiteral("User_Name"), usuario);
  dbExpress->setParametro(QStringLiteral("Password"), senha);
}
