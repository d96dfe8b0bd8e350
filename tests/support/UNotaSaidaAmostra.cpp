#include "UNotaSaidaAmostra.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace teste {

namespace {

// The text of every element of the document by its path below infNFe
// ("ide/nNF", "det/prod/cProd"; the first occurrence), and infNFe's Id.
QHash<QString, QString> lerAmostra(QString* id)
{
  QHash<QString, QString> r;
  QFile f(arquivoNfeAmostra());
  if (!f.open(QIODevice::ReadOnly)) return r;
  QXmlStreamReader x(&f);
  QStringList caminho;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      if (x.name() == u"infNFe") *id = x.attributes().value(QStringLiteral("Id")).toString();
      caminho << x.name().toString();
    } else if (x.isEndElement()) {
      caminho.removeLast();
    } else if (x.isCharacters() && !x.isWhitespace() && caminho.size() > 2 && caminho[1] == u"infNFe") {
      const QString chave = caminho.mid(2).join(u'/');
      if (!r.contains(chave)) r.insert(chave, x.text().toString().trimmed());
    }
  }
  return x.hasError() ? QHash<QString, QString>() : r;
}

void executa(TConexaoBanco* cn, const QString& sql, const QList<QVariant>& valores)
{
  TConsulta q(cn);
  q.setSQL(sql);
  for (int i = 0; i < valores.size(); ++i) {
    TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(i + 1));
    const QVariant& v = valores[i];
    if (v.typeId() == QMetaType::QString) p.setAsString(v.toString());
    else if (v.typeId() == QMetaType::QDateTime) p.setAsDateTime(v.toDateTime());
    else p.setValue(v);
  }
  q.ExecSQL();
}

int contagem(TConexaoBanco* cn, const QString& sql, const QString& valor)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("P1")).setAsString(valor);
  q.Open();
  return q.Fields(0).AsInteger();
}

} // namespace

QString arquivoNfeAmostra()
{
  return QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/nfe_layout4.xml");
}

TNotaSaidaAmostra criarNotaSaidaAmostra(TConexaoBanco* cn, const QString& codEmpresa)
{
  TNotaSaidaAmostra n;
  QString id;
  const QHash<QString, QString> v = lerAmostra(&id);
  if (v.isEmpty() || !id.startsWith(QLatin1String("NFe"))) {
    ADD_FAILURE() << "amostra de NF-e ilegível: " << arquivoNfeAmostra().toStdString();
    return n;
  }
  n.codEmpresa = codEmpresa;
  n.numNf = v.value("ide/nNF").rightJustified(8, u'0');
  n.serie = v.value("ide/serie");
  n.modelo = v.value("ide/mod");
  n.codCliente = QStringLiteral("00000026");
  n.cnpjEmitente = v.value("emit/CNPJ");
  n.cnpjDestinatario = v.value("dest/CNPJ");
  n.nomeDestinatario = v.value("dest/xNome").left(60);
  n.ufDestinatario = v.value("dest/enderDest/UF");
  n.codProd = v.value("det/prod/cProd").rightJustified(6, u'0');
  n.descricaoProduto = v.value("det/prod/xProd");
  n.unidade = v.value("det/prod/uCom");
  n.cfop = v.value("det/prod/CFOP");
  n.csosn = v.value("det/imposto/ICMS/ICMSSN202/CSOSN");
  n.ncm = v.value("det/prod/NCM");
  n.quantidade = v.value("det/prod/qCom").toDouble();
  n.precoUnit = v.value("det/prod/vUnCom").toDouble();
  n.totalProdutos = v.value("total/ICMSTot/vProd").toDouble();
  n.totalNf = v.value("total/ICMSTot/vNF").toDouble();
  n.chaveAcesso = id.mid(3);
  n.dataEmissao = v.value("ide/dhEmi").left(10);
  n.tipoPedido = QStringLiteral("55");
  n.codPedido = n.numNf;
  const QDateTime emissao(QDate::fromString(n.dataEmissao, Qt::ISODate), QTime(0, 0));

  executa(cn, "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, CGC) VALUES (:P1, :P2) MATCHING (CODEMPRESA)",
          {n.codEmpresa, n.cnpjEmitente});
  if (contagem(cn, "SELECT COUNT(*) FROM CLIENTE WHERE CODCLIENTE = :P1", n.codCliente) == 0)
    executa(cn, "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ESTADO, PESSOA_FJ) VALUES (:P1, :P2, :P3, :P4, 'J')",
            {n.codCliente, n.nomeDestinatario, n.cnpjDestinatario, n.ufDestinatario});
  if (contagem(cn, "SELECT COUNT(*) FROM PRODUTO WHERE CODPROD = :P1", n.codProd) == 0)
    executa(cn, "INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRINCIPALFORNEC) VALUES (:P1, :P2, :P3, '')",
            {n.codProd, n.descricaoProduto, n.unidade});
  executa(cn,
          "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, MODELO, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, CODCLIENTE, NOP, "
          "CANCELADO, TOTALNF, DESCONTOVLR, OUTRASDESPESAS) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, 'N', "
          ":P10, 0, 0)",
          {n.codEmpresa, n.numNf, n.serie, n.modelo, n.tipoPedido, n.codPedido, emissao, n.codCliente, n.cfop, n.totalNf});
  executa(cn,
          "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, TIPOPEDIDO, CODPEDIDO, "
          "QUANTIDADE, UNIDADESAIDA, PRECOUNIT, TOTPRODUTO, DESCONTOVLR, CFOP, CODCSOSN, ALIQICM) VALUES (:P1, :P2, :P3, "
          ":P4, '0000', 1, 1, :P5, :P6, :P7, :P8, :P9, :P10, 0, :P11, :P12, 0)",
          {n.codEmpresa, n.numNf, n.serie, n.codProd, n.tipoPedido, n.codPedido, n.quantidade, n.unidade, n.precoUnit,
           n.totalProdutos, n.cfop, n.csosn});
  executa(cn,
          "INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, CHAVEACESSO, TIPOAMBIENTE, VERSAOLAYOUT) "
          "VALUES (:P1, :P2, :P3, 'A', :P4, :P5, '4.00')",
          {n.codEmpresa, n.numNf, n.serie, n.chaveAcesso, v.value("ide/tpAmb")});
  return n;
}

} // namespace teste
