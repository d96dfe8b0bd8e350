#include "parties/fornecedores/UEnderecoCep.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/consultas/UConsultaCep.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UTexto.h"
#include <memory>

QString FCodigoCidadeNome(const QString& cidade, const QString& uf, TConexaoBanco* conexao)
{
  if (cidade.trimmed().isEmpty() || uf.trimmed().isEmpty()) return {};
  return FBuscaValorCampo(QStringLiteral("CIDADES"), QStringLiteral("CODCIDADE"), conexao,
                          QStringLiteral("CIDADE = :PCIDADE AND ESTADO = :PUF"),
                          {{QStringLiteral("PCIDADE"), cidade.trimmed().toUpper()}, {QStringLiteral("PUF"), uf.trimmed().toUpper()}})
    .trimmed();
}

bool FEnderecoCepWeb(const QString& cep, TEnderecoCep& endereco)
{
  if (cep.trimmed().isEmpty()) return false;
  try {
    std::unique_ptr<TJSONConsultaCEP> r;
    {
      TCursorEspera espera;
      r = TCEPService::getInstancia()->ConsultarCEP(cep.trimmed());
    }
    if (!r) return false;
    endereco.respondeu = true;
    endereco.endereco = r->street.toUpper();
    endereco.bairro = r->neighborhood.toUpper();
    endereco.estado = r->state.toUpper().left(2);
    endereco.cep = FSomenteNumeros(r->cep);
    endereco.codCidade = FCodigoCidadeNome(r->city, r->state, TConexoesPrograma::get()->CnOrvalis());
    return !r->cep.trimmed().isEmpty();
  } catch (const EErro&) {
    return false;
  }
}

QList<TEnderecoCep> FEnderecosCepTabela(const QString& cep, TConexaoBanco* conexao)
{
  QList<TEnderecoCep> r;
  if (cep.trimmed().isEmpty()) return r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("select * from cep\nwhere Cep =:PCep"));
  q.ParamByName(QStringLiteral("PCep")).setAsString(cep.trimmed());
  q.Open();
  auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  for (; !q.Eof(); q.Next()) {
    TEnderecoCep e;
    const QString tipo = texto("TIPOLOC");
    e.endereco = tipo.isEmpty() ? texto("RUA") : tipo + QStringLiteral(". ") + texto("RUA");
    e.bairro = texto("BAIRRO1");
    e.estado = texto("UF");
    e.cep = FSomenteNumeros(cep);
    e.codCidade = FCodigoCidadeNome(texto("CIDADE"), texto("UF"), conexao);
    r.append(e);
  }
  return r;
}
