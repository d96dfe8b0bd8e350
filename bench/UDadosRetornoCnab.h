#pragma once
// The data of the bank return benches: a branch set up for the Itaú return
// run (receivable parameters, the operation, the collection account, the
// tariff and the accounting rule), open receivables of 100,00 with their
// bank numbers, the CNAB 400 file that settles a run of them, and that run
// through the bank's reader and the run's business object.
#include "UApoioBench.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "receivables/bankreturn/ULeitoresCnab.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include <QDate>
#include <QStringList>
#include <functional>

namespace retorno_bench {

using apoio_bench::executa;

constexpr int kClientes = 100;

inline QString cliente(int i) { return QString::number(i % kClientes + 1).rightJustified(8, '0'); }
inline QString documento(int i) { return QStringLiteral("A%1").arg(i, 7, 10, QChar('0')); }
// The bank's number: eight digits and the check digit.
inline QString nossoNumero(int i) { return QStringLiteral("%1%2").arg(i, 8, 10, QChar('0')).arg(i % 10); }

// Open receivables primeiro .. primeiro + quantos - 1, in one transaction.
inline void abreTitulos(TConexaoBanco* cn, int primeiro, int quantos)
{
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA, CODBANCO, NOSSONUMERO, CONTACXA, STATUS_BOLETO) VALUES "
           "('01', 'DP', :D, :C, '2024-02-01', '2024-03-01', 100, 0, 0, '1', '1', '01', '0341', :N, '0000011', 1)");
  for (int i = primeiro; i < primeiro + quantos; ++i) {
    q.ParamByName("D").setAsString(documento(i));
    q.ParamByName("C").setAsString(cliente(i));
    q.ParamByName("N").setAsString(nossoNumero(i));
    q.ExecSQL();
  }
  t.confirmar();
}

// The branch, its parameters and the customers; no receivable yet.
inline void preparaRetorno(TConexaoBanco* cn)
{
  apoio_bench::preparaPagar(cn);
  SistemaAtual = "REC";
  EmpresaAtual = "01";
  for (const char* sql : {
         "DELETE FROM PARAREC",
         "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, LIBERACLIENTELIQUIDACAO, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO, "
         "GERACAIXADELIQUIDACOES, GERABANCOCONCILIADO, GERAUMMOVIBAN, USARDTCREDLIQ) VALUES ('070', 'S', 0, '01', "
         "'01', 'S', 'N', 0, 0)",
         "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPRECEBER) VALUES ('S')",
         "DELETE FROM PARABAN",
         "INSERT INTO PARABAN (RECRIAREGCONCILIACAO, GRAVADESPESASBANCARIAS, GERAMOVIBANDESPBANCARIA, CONTACXTARIFA) "
         "VALUES ('N', 'S', 0, '0000050')",
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
         "VALUES ('070', '7', '3', '3', '3', 'S', 'N')",
         "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'COBRANCA', 'B', '007')",
         "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'BANCO ITAU S.A.')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0341', '00001', '12345', '01')",
         // The opening balance a new database gives the branch (the day before
         // it was made) moves back before the payments' dates.
         "DELETE FROM SALDOST WHERE CODEMPRESA = '01'",
         "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
         "INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('050', 'TARIFA COBRANCA', 'D')",
         "INSERT INTO CONFRETBANCOMTARIFA (CODBANCO, CODRETBAN, CODMOTIVO, CODTIPOLAN, DESCRICAO, DESCMOTIVO) "
         "VALUES ('0341', '06', '00', '050', 'LIQUIDACAO', 'TARIFA')",
       })
    executa(cn, QString::fromUtf8(sql));
  apoio_bench::preparaRegraContabilReceber(cn);
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL("INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES (:C, :N, '11122233344', 'S')");
  for (int c = 0; c < kClientes; ++c) {
    q.ParamByName("C").setAsString(cliente(c));
    q.ParamByName("N").setAsString(QStringLiteral("CLIENTE %1").arg(c + 1));
    q.ExecSQL();
  }
  t.confirmar();
}

// The file that settles titles primeiro .. primeiro + quantos - 1: the
// header, a settlement of 100,00 with a tariff of `tarifa` cents for each,
// the trailer.
inline TArquivoRetorno arquivo(int primeiro, int quantos, int tarifa)
{
  QStringList linhas;
  QString h(400, ' ');
  h.replace(0, 19, "02RETORNO01COBRANCA");
  h.replace(26, 4, "0730");
  h.replace(32, 5, "03511");
  h.replace(76, 18, "341BANCO ITAU S.A.");
  h.replace(113, 6, "100324");
  linhas << h;
  for (int i = primeiro; i < primeiro + quantos; ++i) {
    QString d(400, ' ');
    d[0] = '1';
    d.replace(37, 2, "DP");
    d.replace(39, 8, cliente(i));
    d.replace(48, 14, documento(i).leftJustified(14));
    d.replace(85, 9, nossoNumero(i));
    d.replace(108, 2, "06");
    d.replace(110, 6, "100324");
    d.replace(146, 6, "010324");
    d.replace(152, 13, "0000000010000");
    d.replace(175, 13, QString::number(tarifa).rightJustified(13, '0'));
    d.replace(253, 13, QString::number(10000 - tarifa).rightJustified(13, '0'));
    linhas << d;
  }
  linhas << QString("9201341").leftJustified(400);
  return TArquivoRetorno(linhas);
}

// The Itaú reader, its account taken as the branch's collection account;
// the file's first line checked as the return window checks it (processed
// mark, record size) when `confereArquivo`, else taken as it is.
inline const TLeitorRetorno* leitorItau(bool confereArquivo = false)
{
  using TAbre = std::function<bool(TContextoRetorno&, int)>;
  PRegistraLeitoresCnab({confereArquivo ? TAbre() : TAbre([](TContextoRetorno&, int) { return true; }),
                         [](TContextoRetorno& c) {
                           TTituloRetorno& t = c.bo.Titulo();
                           t.EmpresaConta = t.EmpresaContaTarifa = "01";
                           t.AgenciaConta = t.AgenciaContaTarifa = "00001";
                           t.NumeroConta = t.NumeroContaTarifa = "12345";
                           return true;
                         },
                         {}});
  return FLeitorRetorno("0341");
}

// The run of a file as the return window starts it, on 10/03/2024; false
// when the reader refused the file (its warnings go to `aviso`).
inline bool processaPeloLeitor(TConexaoBanco* cn, const TLeitorRetorno& leitor, const TArquivoRetorno& a,
                               const std::function<void(const QString&)>& aviso = [](const QString&) {})
{
  TProcessaRetornoBO bo(cn);
  TInicioRetorno inicio;
  inicio.CodBanco = "0341";
  inicio.DataMovimento = QDate(2024, 3, 10);
  bo.PIniciaProcessamento(inicio);
  TContextoRetorno c{bo, a, "0341", "01", 0, {}, aviso};
  if (!leitor(c)) return false;
  bo.PFinalizaProcessamento();
  return true;
}

} // namespace retorno_bench
