#pragma once
// The companion files a database update leaves next to the program (the
// NF-e and NFC-e deployment, the CT-e import configuration, the NFS-e
// schemas): the fiscal part of the program registers how they are written
// when it starts. Until a function is registered both calls do nothing.
#include <QString>
#include <functional>

class TConexaoBanco;

class TArquivosComplementares {
public:
  TArquivosComplementares() = delete;

  // The end of a completed update window run, on the update's connection.
  static void setAposAtualizacao(std::function<void(TConexaoBanco* conexao)> f);
  static void PAposAtualizacao(TConexaoBanco* conexao);

  // The NFS-e files of a branch (empty code before a login), from step 1808.
  static void setArquivosNFSe(std::function<void(TConexaoBanco* conexao, const QString& codEmpresa)> f);
  static void PArquivosNFSe(TConexaoBanco* conexao, const QString& codEmpresa);

  // Forgets both registered functions (tests).
  static void PLimpa();
};
