#include "sales/vendedores/UListagemVendedores.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"

namespace vendedor {

namespace {

QString listaCep(const QString& cep)
{
  const QString d = cep.trimmed();
  return d.left(5) + u'-' + d.mid(5, 3);
}

QString listaNumero(double v)
{
  QString t = QString::number(v, 'f', 2);
  while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
  return t.replace(u'.', u',');
}

} // namespace

bool FImprimeListaVendedores(TPrintFast* motor, TConexaoBanco* conexao, const QString& rota, bool desativados)
{
  THeaderData& h = motor->HeaderData;
  h.Title1 = QStringLiteral("Relatorio Vendedor");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral("Código,000;Nome,007;Endereco,041;Bairro,087;Estado,114;CodCid,124;CodRota,133");
  h.ColHeader2 = QStringLiteral("Cidade,000;CEP,041;Telefone,087;Comissao,114;Nome.Rota,133");
  motor->PageWidth = 160;
  if (!FConfiguraImpressao(motor, QStringLiteral("FCdVende"))) return false;

  QString sql = QStringLiteral(
    "SELECT V.CODVENDEDOR, V.NOME, V.ENDERECO, V.BAIRRO, V.ESTADO, V.CODCIDADE, V.CODROTA, C.CIDADE, V.CEP, "
    "V.TELEFONE, V.COMISSAO, R.NOMEROTA FROM VENDEND V LEFT JOIN CIDADES C ON C.CODCIDADE = V.CODCIDADE "
    "LEFT JOIN ROTAS R ON R.CODROTA = V.CODROTA WHERE 1 = 1");
  if (!desativados) sql += QStringLiteral(" AND (V.ATIVO IS NULL OR V.ATIVO <> 'N')");
  const QString r = rota.trimmed();
  if (!r.isEmpty()) {
    QStringList ou{QStringLiteral("V.CODROTA = :PROTA")};
    for (int i = 2; i <= 10; ++i) ou << QStringLiteral("V.CODROTA%1 = :PROTA").arg(i);
    sql += QStringLiteral(" AND (") + ou.join(QStringLiteral(" OR ")) + u')';
  }
  sql += QStringLiteral(" ORDER BY V.CODVENDEDOR");
  TConsulta q(conexao);
  q.setSQL(sql);
  if (!r.isEmpty()) q.ParamByName(QStringLiteral("PROTA")).setAsString(r);
  q.Open();
  auto t = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); };
  for (; !q.Eof(); q.Next()) {
    motor->PrintText({}, t("CODVENDEDOR"), 0, false);
    motor->PrintText({}, t("NOME").left(35), 5, false);
    motor->PrintText({}, t("ENDERECO").left(42), 41, false);
    motor->PrintText({}, t("BAIRRO"), 84, false);
    motor->PrintText({}, t("ESTADO"), 119, false);
    motor->PrintText({}, t("CODCIDADE"), 125, false);
    motor->PrintText({}, t("CODROTA"), 131, true);
    const QString cidade = t("CIDADE");
    motor->PrintText({}, cidade.isEmpty() ? QStringLiteral("-") : cidade, 0, false);
    motor->PrintText({}, listaCep(t("CEP")), 41, false);
    motor->PrintText({}, FFormataTelefone(t("TELEFONE")), 84, false);
    motor->PrintText({}, listaNumero(q.FieldByName(QStringLiteral("COMISSAO")).AsFloat()), 121, false);
    const QString nomeRota = t("NOMEROTA");
    motor->PrintText({}, nomeRota.isEmpty() ? QStringLiteral("-") : nomeRota, 131, true);
    motor->PrintText({}, QString(), 0, true);
  }
  motor->NewPage();
  motor->EndDoc();
  return true;
}

} // namespace vendedor
